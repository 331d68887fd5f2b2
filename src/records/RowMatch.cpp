#include "RowMatch.h"

#include <algorithm>
#include <cstdlib>
#include <unordered_map>

namespace RowMatch {

namespace {

struct Range
{
    int a0, a1, b0, b1;
};

// Stretches this small are matched exactly, in time and memory of their product.
constexpr qint64 kExactLimit = qint64(1) << 20;

void matchExactly(const std::vector<quint64> &a, const std::vector<quint64> &b, const Range &r,
                  std::vector<int> &partner)
{
    const int n = r.a1 - r.a0;
    const int m = r.b1 - r.b0;
    // length[i][j]: the longest common run of a's rows from i and b's from j.
    std::vector<int> length(size_t(n + 1) * size_t(m + 1), 0);
    const auto at = [m](int i, int j) { return size_t(i) * size_t(m + 1) + size_t(j); };
    for (int i = n - 1; i >= 0; --i) {
        for (int j = m - 1; j >= 0; --j) {
            length[at(i, j)] = a[size_t(r.a0 + i)] == b[size_t(r.b0 + j)]
                                   ? length[at(i + 1, j + 1)] + 1
                                   : std::max(length[at(i + 1, j)], length[at(i, j + 1)]);
        }
    }
    int i = 0;
    int j = 0;
    while (i < n && j < m) {
        if (a[size_t(r.a0 + i)] == b[size_t(r.b0 + j)]) {
            partner[size_t(r.a0 + i)] = r.b0 + j;
            ++i;
            ++j;
        } else if (length[at(i + 1, j)] >= length[at(i, j + 1)]) {
            ++i;
        } else {
            ++j;
        }
    }
}

// Two versions a few edits apart are matched by walking both at once (the
// greedy shortest edit script): time about the rows plus the square of the
// edits, memory the square of the edits. False, nothing matched, when more
// than kMaxEdits are needed or repeated rows make the walk long.
constexpr int kMaxEdits = 2048;

bool matchByEdits(const std::vector<quint64> &a, const std::vector<quint64> &b, const Range &r,
                  std::vector<int> &partner)
{
    const int n = r.a1 - r.a0;
    const int m = r.b1 - r.b0;
    const int most = int(std::min<qint64>(qint64(n) + m, kMaxEdits));
    qint64 budget = 8 * (qint64(n) + m) + qint64(most) * most;
    // furthest[centre + k]: how far into a a path with the edits so far gets
    // on diagonal k (row of a minus row of b); reach[d] keeps it after d
    // edits, for the diagonals -d to d.
    const int centre = most + 1;
    std::vector<int> furthest(size_t(2 * most + 3), 0);
    std::vector<std::vector<int>> reach;
    const auto cameDown = [](int diagonal, int edits, int left, int above) {
        return diagonal == -edits || (diagonal != edits && left < above);
    };
    for (int d = 0; d <= most; ++d) {
        for (int k = -d; k <= d; k += 2) {
            const int above = furthest[size_t(centre + k + 1)];
            const int left = furthest[size_t(centre + k - 1)];
            int x = cameDown(k, d, left, above) ? above : left + 1;
            const int from = x;
            while (x < n && x - k < m && a[size_t(r.a0 + x)] == b[size_t(r.b0 + x - k)])
                ++x;
            furthest[size_t(centre + k)] = x;
            budget -= x - from + 1;
            if (x < n || x - k < m) {
                if (budget < 0)
                    return false;
                continue;
            }
            // Back from the end: the diagonal run after each edit is matched rows.
            int endX = n;
            for (int edits = d, diagonal = k; edits >= 0; --edits) {
                int runX = 0;
                int previous = 0;
                int previousX = 0;
                if (edits > 0) {
                    const std::vector<int> &before = reach[size_t(edits - 1)];
                    // Diagonals beyond ±(edits - 1) were not reached: never above.
                    const auto at = [&](int kk) {
                        return std::abs(kk) < edits ? before[size_t(kk + edits - 1)] : -1;
                    };
                    const bool down = cameDown(diagonal, edits, at(diagonal - 1), at(diagonal + 1));
                    previous = down ? diagonal + 1 : diagonal - 1;
                    previousX = at(previous);
                    runX = down ? previousX : previousX + 1;
                }
                for (int i = runX; i < endX; ++i)
                    partner[size_t(r.a0 + i)] = r.b0 + i - diagonal;
                endX = previousX;
                diagonal = previous;
            }
            return true;
        }
        reach.emplace_back(furthest.begin() + (centre - d), furthest.begin() + (centre + d + 1));
    }
    return false;
}

// Indices into values of a longest strictly increasing run (patience sorting).
std::vector<int> longestIncreasing(const std::vector<int> &values)
{
    std::vector<int> tails; // index of the smallest tail of each run length
    std::vector<int> before(values.size(), -1);
    for (int i = 0; i < int(values.size()); ++i) {
        if (values[size_t(i)] < 0)
            continue;
        // Mostly the values rise: the longest run grows at its end.
        if (tails.empty() || values[size_t(tails.back())] < values[size_t(i)]) {
            if (!tails.empty())
                before[size_t(i)] = tails.back();
            tails.push_back(i);
            continue;
        }
        const auto place = std::lower_bound(
            tails.begin(), tails.end(), values[size_t(i)],
            [&values](int tail, int value) { return values[size_t(tail)] < value; });
        if (place != tails.begin())
            before[size_t(i)] = *(place - 1);
        if (place == tails.end())
            tails.push_back(i);
        else
            *place = i;
    }
    std::vector<int> run(tails.size());
    int at = tails.empty() ? -1 : tails.back();
    for (size_t k = run.size(); k-- > 0;) {
        run[k] = at;
        at = before[size_t(at)];
    }
    return run;
}

} // namespace

std::vector<bool> inOrder(const std::vector<int> &values)
{
    std::vector<bool> kept(values.size(), false);
    for (const int index : longestIncreasing(values))
        kept[size_t(index)] = true;
    return kept;
}

std::vector<int> match(const std::vector<quint64> &a, const std::vector<quint64> &b)
{
    std::vector<int> partner(a.size(), -1);
    std::vector<Range> work{{0, int(a.size()), 0, int(b.size())}};
    while (!work.empty()) {
        Range r = work.back();
        work.pop_back();
        while (r.a0 < r.a1 && r.b0 < r.b1 && a[size_t(r.a0)] == b[size_t(r.b0)])
            partner[size_t(r.a0++)] = r.b0++;
        while (r.a0 < r.a1 && r.b0 < r.b1 && a[size_t(r.a1 - 1)] == b[size_t(r.b1 - 1)])
            partner[size_t(--r.a1)] = --r.b1;
        if (r.a0 == r.a1 || r.b0 == r.b1 || matchByEdits(a, b, r, partner))
            continue;

        // Rows whose key stands once in each version are the same row.
        struct Seen
        {
            int inA = 0, inB = 0, atA = -1;
        };
        std::unordered_map<quint64, Seen> seen;
        seen.reserve(size_t(r.a1 - r.a0));
        for (int i = r.a0; i < r.a1; ++i) {
            Seen &s = seen[a[size_t(i)]];
            ++s.inA;
            s.atA = i;
        }
        for (int j = r.b0; j < r.b1; ++j) {
            const auto found = seen.find(b[size_t(j)]);
            if (found != seen.end())
                ++found->second.inB;
        }
        std::vector<int> anchorA; // in b's order
        std::vector<int> anchorB;
        for (int j = r.b0; j < r.b1; ++j) {
            const auto found = seen.find(b[size_t(j)]);
            if (found != seen.end() && found->second.inA == 1 && found->second.inB == 1) {
                anchorA.push_back(found->second.atA);
                anchorB.push_back(j);
            }
        }
        if (anchorA.empty()) {
            if (qint64(r.a1 - r.a0) * qint64(r.b1 - r.b0) <= kExactLimit)
                matchExactly(a, b, r, partner);
            // Larger stretches without one row that stands once are left
            // unmatched: their rows count as removed and added, nothing lost.
            continue;
        }
        int a0 = r.a0;
        int b0 = r.b0;
        for (const int k : longestIncreasing(anchorA)) {
            const int i = anchorA[size_t(k)];
            const int j = anchorB[size_t(k)];
            partner[size_t(i)] = j;
            work.push_back({a0, i, b0, j});
            a0 = i + 1;
            b0 = j + 1;
        }
        work.push_back({a0, r.a1, b0, r.b1});
    }
    return partner;
}

} // namespace RowMatch
