#include "LiveRows.h"

#include <bit>

LiveRows::LiveRows(qsizetype filled, qsizetype capacity)
    : m_tree(size_t(capacity) + 1, 0), m_isLive(size_t(capacity), 0), m_used(filled),
      m_live(filled), m_topBit(int(std::bit_floor(size_t(capacity) | 1)))
{
    // Built in one pass: each node passes its sum on to its parent.
    for (qsizetype i = 1; i <= capacity; ++i) {
        if (i <= filled) {
            m_tree[size_t(i)] += 1;
            m_isLive[size_t(i - 1)] = 1;
        }
        const qsizetype parent = i + (i & -i);
        if (parent <= capacity)
            m_tree[size_t(parent)] += m_tree[size_t(i)];
    }
}

void LiveRows::change(qsizetype slot, int by)
{
    for (qsizetype i = slot + 1; i < qsizetype(m_tree.size()); i += i & -i)
        m_tree[size_t(i)] += by;
}

qsizetype LiveRows::liveBefore(qsizetype slot) const
{
    qsizetype sum = 0;
    for (qsizetype i = slot; i > 0; i -= i & -i)
        sum += m_tree[size_t(i)];
    return sum;
}

qsizetype LiveRows::slotOf(qsizetype index) const
{
    // Down the tree: the last slot with no more than so many rows before it.
    qsizetype rest = m_liveBelowFloor + index + 1;
    qsizetype at = 0;
    for (qsizetype step = m_topBit; step > 0; step >>= 1) {
        if (at + step < qsizetype(m_tree.size()) && m_tree[size_t(at + step)] < rest) {
            at += step;
            rest -= m_tree[size_t(at)];
        }
    }
    return at; // the slot after the one found, counted from 0
}

qsizetype LiveRows::add()
{
    const qsizetype slot = m_used++;
    m_isLive[size_t(slot)] = 1;
    ++m_live;
    change(slot, 1);
    return slot;
}

void LiveRows::remove(qsizetype slot)
{
    m_isLive[size_t(slot)] = 0;
    --m_live;
    change(slot, -1);
}

void LiveRows::clear()
{
    // Nothing below the floor is asked for again: no slot needs marking.
    m_floor = m_used;
    m_liveBelowFloor = m_live;
}
