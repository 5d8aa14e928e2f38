// SPDX-License-Identifier: GPL-3.0-or-later
#include "bios/huffman_code.h"

#include <algorithm>
#include <array>
#include <queue>

namespace bios {

HuffmanCode MakeHuffmanCode(const std::vector<std::uint32_t>& freq) {
    const int n = static_cast<int>(freq.size());
    HuffmanCode code;
    code.lengths.assign(n, 0);
    code.words.assign(n, 0);
    std::vector<int> used;
    for (int s = 0; s < n; ++s)
        if (freq[s] > 0) used.push_back(s);
    if (used.size() < 2) {
        code.single = used.empty() ? 0 : used[0];
        return code;
    }

    // Tree depths; ties broken by node number, so the result never depends on the queue.
    struct Node {
        std::uint64_t weight;
        int id;
        bool operator>(const Node& o) const { return weight != o.weight ? weight > o.weight : id > o.id; }
    };
    std::vector<int> parent(2 * used.size(), -1);
    std::priority_queue<Node, std::vector<Node>, std::greater<>> queue;
    for (std::size_t i = 0; i < used.size(); ++i) queue.push({freq[used[i]], static_cast<int>(i)});
    int next = static_cast<int>(used.size());
    while (queue.size() > 1) {
        const Node a = queue.top();
        queue.pop();
        const Node b = queue.top();
        queue.pop();
        parent[a.id] = parent[b.id] = next;
        queue.push({a.weight + b.weight, next++});
    }
    std::array<int, kMaxCodeLength + 1> count{};
    for (std::size_t i = 0; i < used.size(); ++i) {
        int depth = 0;
        for (int p = static_cast<int>(i); parent[p] >= 0; p = parent[p]) ++depth;
        ++count[std::min(depth, kMaxCodeLength)];
    }
    // Leaves pushed up to the length limit overfill the code space: lengthen shorter codes
    // until it is exactly full again.
    std::uint32_t space = 0;
    for (int len = 1; len <= kMaxCodeLength; ++len)
        space += static_cast<std::uint32_t>(count[len]) << (kMaxCodeLength - len);
    while (space > (1u << kMaxCodeLength)) {
        --count[kMaxCodeLength];
        for (int len = kMaxCodeLength - 1; len > 0; --len) {
            if (count[len] > 0) {
                --count[len];
                count[len + 1] += 2;
                break;
            }
        }
        --space;
    }
    // The shortest lengths go to the most frequent symbols.
    std::vector<int> order = used;
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return freq[a] > freq[b]; });
    std::size_t k = 0;
    for (int len = 1; len <= kMaxCodeLength; ++len)
        for (int i = 0; i < count[len]; ++i) code.lengths[order[k++]] = static_cast<std::uint8_t>(len);

    // Canonical words: shorter codes first, within one length in symbol order.
    std::array<std::uint32_t, kMaxCodeLength + 2> start{};
    std::array<int, kMaxCodeLength + 1> perLength{};
    for (int s = 0; s < n; ++s) ++perLength[code.lengths[s]];
    perLength[0] = 0;
    for (int len = 1; len <= kMaxCodeLength; ++len) start[len + 1] = (start[len] + perLength[len]) << 1;
    for (int s = 0; s < n; ++s)
        if (code.lengths[s] > 0) code.words[s] = static_cast<std::uint16_t>(start[code.lengths[s]]++);
    return code;
}

}  // namespace bios
