#include "CollectionFile.h"

#include "LineFile.h"

#include <QFileInfo>

#include <algorithm>

namespace CollectionFile {

namespace {

constexpr qsizetype kSeparators = DiscList::ColumnCount - 1; // in every written line

} // namespace

DiscList::Bounds splitLine(QStringView line)
{
    DiscList::Bounds bounds;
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
    const DiscList::Bounds bounds = splitLine(line);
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
            DiscList::Bounds bounds = splitLine(line);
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
    for (int row = 0; row < list.count(); ++row) {
        qsizetype length = kSeparators + LineFile::kLineBreak.size();
        for (int column = 0; column < DiscList::ColumnCount; ++column)
            length += list.value(row, column).size();
        if (length > end - out)
            handOver();
        if (length > end - out) {
            for (int column = 0; column < DiscList::ColumnCount; ++column) {
                if (column > 0)
                    put(QStringView(&kSeparator, 1));
                put(list.value(row, column));
            }
            put(LineFile::kLineBreak);
            continue;
        }
        // Written through a plain pointer: a million rows make five million values.
        for (int column = 0; column < DiscList::ColumnCount; ++column) {
            if (column > 0)
                *out++ = kSeparator;
            const QStringView value = list.value(row, column);
            out = std::copy(value.begin(), value.end(), out);
        }
        out = std::copy(LineFile::kLineBreak.begin(), LineFile::kLineBreak.end(), out);
    }
    handOver();
}

bool load(const QString &path, DiscList &list)
{
    if (!QFileInfo::exists(path))
        return false;
    list.clear();
    readText(LineFile::read(path).text, list);
    return true;
}

void save(const QString &path, const DiscList &list)
{
    const QByteArray bytes = LineFile::encodeProduced(
        TextEncoding::Ansi, textSize(list), [&list](LineFile::PieceEncoder &out) {
            writeText(list, [&out](QStringView piece) { out.append(piece); });
        });
    LineFile::writeBytes(path, bytes);
}

} // namespace CollectionFile
