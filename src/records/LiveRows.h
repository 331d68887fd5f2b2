#pragma once

#include <QtGlobal>

#include <vector>

// Which slots of a growing list still hold a row, and where the k-th row
// lies: rows are removed and added by the thousand without moving the ones
// after them. Each step costs the logarithm of the slots (a Fenwick tree).
class LiveRows
{
public:
    // The first filled slots live, room for capacity in all.
    LiveRows(qsizetype filled, qsizetype capacity);

    qsizetype count() const { return m_live - m_liveBelowFloor; }
    bool isLive(qsizetype slot) const { return slot >= m_floor && m_isLive[size_t(slot)]; }
    // The slot of the row at index (0 <= index < count()).
    qsizetype slotOf(qsizetype index) const;

    // A row in the next free slot; returns the slot.
    qsizetype add();
    void remove(qsizetype slot);
    // Every row goes; slots from now on are free of them.
    void clear();
    // The slots used so far.
    qsizetype slots() const { return m_used; }

private:
    void change(qsizetype slot, int by);
    qsizetype liveBefore(qsizetype slot) const;

    std::vector<int> m_tree; // 1-based: m_tree[i] sums the lowest bit of i's slots up to i
    std::vector<char> m_isLive;
    qsizetype m_used = 0;
    qsizetype m_live = 0;
    qsizetype m_floor = 0; // no slot below it holds a row
    qsizetype m_liveBelowFloor = 0;
    int m_topBit = 1;
};
