#include "CollectionFile.h"

#include "LineFile.h"

#include <QFileInfo>

#include <algorithm>
#include <array>

namespace CollectionFile {

using DataFiles::kSeparator;

namespace {

constexpr qsizetype kSeparators = DiscList::ColumnCount - 1; // in every written line

// Whether a row's values lie in its text one after the other with a single
// separator between each, as they do in a row read from the file: then the
// text from the first value to the last is already the line.
bool joinedInPlace(const std::array<QStringView, DiscList::ColumnCount> &values)
{
    for (size_t column = 1; column < values.size(); ++column) {
        const QStringView before = values[column - 1];
        // All five lie in one text (or are all empty with none), so their
        // distance is defined.
        if (values[column].data() - before.data() != before.size() + 1 ||
            before.data()[before.size()] != kSeparator)
            return false;
    }
    return true;
}

} // namespace

LineBounds splitLine(QStringView line)
{
    LineBounds bounds;
    qsizetype begin = 0;
    for (int column = 0; column < DiscList::DateColumn; ++column) {
        const qsizetype cut = line.indexOf(kSeparator, begin);
        if (cut < 0)
            break;
        bounds.begin[size_t(column)] = begin;
        bounds.end[size_t(column)] = cut;
        begin = cut + 1;
    }
    bounds.begin[DiscList::DateColumn] = begin;
    bounds.end[DiscList::DateColumn] = line.size();
    return bounds;
}

DiscEntry entryOf(QStringView line)
{
    const LineBounds bounds = splitLine(line);
    auto piece = [&](int column) {
        const qsizetype begin = bounds.begin[size_t(column)];
        return line.sliced(begin, bounds.end[size_t(column)] - begin).toString();
    };
    return {piece(DiscList::NameColumn), piece(DiscList::TypeColumn),
            piece(DiscList::ContentColumn), piece(DiscList::PeopleColumn),
            piece(DiscList::DateColumn)};
}

void readText(QString text, DiscList &list)
{
    qsizetype lines = 0;
    LineFile::forEachLine(text, [&lines](QStringView) { ++lines; });
    list.replaceRows(std::move(text), lines, [](QStringView all, const auto &add) {
        // The rows point straight into the decoded file: no copy per value.
        LineFile::forEachLine(all, [&](QStringView line) {
            LineBounds bounds = splitLine(line);
            const qsizetype offset = line.data() - all.data();
            for (size_t column = 0; column < DiscList::ColumnCount; ++column) {
                bounds.begin[column] += offset;
                bounds.end[column] += offset;
            }
            add(bounds);
        });
    });
}

qsizetype textSize(const DiscList &list)
{
    return list.valuesSize() +
           qsizetype(list.count()) * (kSeparators + LineFile::kLineBreak.size());
}

void writeText(const DiscList &list, const std::function<void(QStringView)> &sink)
{
    constexpr qsizetype kPiece = 32 * 1024; // stays in the cache while it is encoded
    QString buffer(kPiece, Qt::Uninitialized);
    QChar *const begin = buffer.data();
    QChar *const end = begin + kPiece;
    QChar *out = begin;
    auto handOver = [&] {
        if (out != begin)
            sink(QStringView(begin, out));
        out = begin;
    };
    // A line longer than a piece goes in parts, so a huge value is never
    // copied whole; a part never ends inside a surrogate pair.
    auto put = [&](QStringView text) {
        while (text.size() > end - out) {
            qsizetype part = end - out;
            if (part > 0 && text[part - 1].isHighSurrogate())
                --part;
            out = std::copy_n(text.begin(), part, out);
            text = text.sliced(part);
            handOver();
        }
        out = std::copy(text.begin(), text.end(), out);
    };
    std::array<QStringView, DiscList::ColumnCount> values;
    for (int row = 0; row < list.count(); ++row) {
        qsizetype length = kSeparators + LineFile::kLineBreak.size();
        for (int column = 0; column < DiscList::ColumnCount; ++column) {
            values[size_t(column)] = list.value(row, column);
            length += values[size_t(column)].size();
        }
        if (length > end - out)
            handOver();
        if (length > end - out) {
            for (size_t column = 0; column < values.size(); ++column) {
                if (column > 0)
                    put(QStringView(&kSeparator, 1));
                put(values[column]);
            }
            put(LineFile::kLineBreak);
            continue;
        }
        // Written through a plain pointer: a million rows make five million values.
        if (joinedInPlace(values)) {
            // As read from the file: the whole line in one copy.
            out = std::copy(values.front().begin(), values.back().end(), out);
        } else {
            for (size_t column = 0; column < values.size(); ++column) {
                if (column > 0)
                    *out++ = kSeparator;
                out = std::copy(values[column].begin(), values[column].end(), out);
            }
        }
        out = std::copy(LineFile::kLineBreak.begin(), LineFile::kLineBreak.end(), out);
    }
    handOver();
}

std::optional<FileStamp> load(const QString &path, DiscList &list)
{
    if (!QFileInfo::exists(path))
        return std::nullopt;
    readText(QString(), list); // empty, and no change of a command
    LineFile::Text file = LineFile::read(path);
    readText(std::move(file.text), list);
    return file.stamp;
}

QByteArray encode(const DiscList &list)
{
    return LineFile::encodeProduced(
        TextEncoding::Ansi, textSize(list), [&list](LineFile::PieceEncoder &out) {
            writeText(list, [&out](QStringView piece) { out.append(piece); });
        });
}

void save(const QString &path, const DiscList &list)
{
    LineFile::writeBytes(path, encode(list));
}

DataFile::Written save(const QString &path, const DiscList &list, std::optional<FileStamp> &known)
{
    return DataFile::write(path, encode(list), known);
}

} // namespace CollectionFile
