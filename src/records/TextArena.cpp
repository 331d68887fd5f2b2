#include "TextArena.h"

const QChar *TextArena::store(QStringView text)
{
    if (text.isEmpty())
        return nullptr;
    if (m_open < 0 || m_chunks[m_open].capacity() - m_chunks[m_open].size() < text.size()) {
        QString chunk;
        chunk.reserve(std::max(kChunkSize, text.size()));
        m_chunks.push_back(std::move(chunk));
        m_open = qsizetype(m_chunks.size()) - 1;
    }
    QString &chunk = m_chunks[m_open];
    const qsizetype at = chunk.size();
    chunk.append(text); // within capacity: the chunk's data does not move
    return chunk.constData() + at;
}

const QChar *TextArena::adopt(QString text)
{
    m_chunks.push_back(std::move(text));
    return m_chunks.back().constData();
}

void TextArena::clear()
{
    m_chunks.clear();
    m_open = -1;
}
