#pragma once

#include <QtGlobal>

#include <vector>

// Finds the rows two versions of a file have in common, in order, by a key
// per row (a digest of its bytes): rows have no ids, and the same row may
// stand more than once.
//
// Linear in the rows for the usual case of two versions that differ in a few
// places: the rows both begin and end with are taken first, then a shortest
// edit script walks both versions at once where the edits are few. Versions
// further apart are anchored by rows whose key stands once in each, and the
// stretches between anchors are matched the same way, small ones by a
// longest common subsequence.
namespace RowMatch {

// For each row of a, the row of b it is matched with; -1: none.
std::vector<int> match(const std::vector<quint64> &a, const std::vector<quint64> &b);

// Which of the values keep their order: a longest increasing run of them
// (not necessarily adjacent); values below 0 are left out.
std::vector<bool> inOrder(const std::vector<int> &values);

} // namespace RowMatch
