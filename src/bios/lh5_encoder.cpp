// SPDX-License-Identifier: GPL-3.0-or-later
#include "bios/lh5_encoder.h"

#include "bios/huffman_code.h"

#include <algorithm>

namespace bios {

namespace {

constexpr std::size_t kWindow = 8192;  // the decoder's history
constexpr std::size_t kMaxDistance = kWindow - 1;
constexpr std::size_t kMinMatch = 3;
constexpr std::size_t kMaxMatch = 256;
constexpr std::size_t kMaxChain = 256;       // candidates tried per position
constexpr std::size_t kBlockCodes = 0xFFFF;  // a block's code count is stored in 16 bits

constexpr int kCodes = 256 + kMaxMatch - kMinMatch + 1;  // literals and match lengths: 510
constexpr int kTempCodes = 19;                           // the table that codes the code lengths
constexpr int kOffsetCodes = 14;                         // bit lengths of a match offset, 0 to 13
constexpr int kCodeCountBits = 9, kTempCountBits = 5, kOffsetCountBits = 4;

// Length 3 gives code 256 and length 256 gives 509, the last of the 510 codes. A literal has
// offset 0, which is not written.
struct Token {
    std::uint16_t code;    // a byte, or 256 + match length - 3
    std::uint16_t offset;  // match distance - 1
};

class BitWriter {
public:
    explicit BitWriter(std::vector<std::uint8_t>& out) : out_(out) {}
    // The low `count` bits of `value`, most significant first.
    void Put(int count, std::uint32_t value) {
        // A count of 0 writes nothing. PutSymbol relies on this for a table with a single symbol,
        // whose code length is 0.
        for (int i = count - 1; i >= 0; --i) {
            acc_ = static_cast<std::uint8_t>(acc_ << 1 | (value >> i & 1));
            if (++filled_ == 8) {
                out_.push_back(acc_);
                acc_ = 0;
                filled_ = 0;
            }
        }
    }
    // Pads the last byte with zero bits. Called between blocks it would put bits into the stream
    // that the decoder takes for the next block.
    void Flush() {
        if (filled_ > 0) Put(8 - filled_, 0);
    }

private:
    std::vector<std::uint8_t>& out_;
    std::uint8_t acc_ = 0;
    int filled_ = 0;
};

void PutSymbol(BitWriter& bits, const HuffmanCode& code, int symbol) {
    bits.Put(code.lengths[symbol], code.words[symbol]);
}

// The number of bits offset needs: 0 gives 0, 1 gives 1, 2 and 3 give 2, 8190 gives 13.
int OffsetCode(unsigned offset) {
    int bits = 0;
    while (offset >> bits) ++bits;
    return bits;
}

// The LZSS parse, with one step of lazy matching over hash chains of three-byte prefixes.
class Matcher {
public:
    Matcher(const std::uint8_t* data, std::size_t size)
        : data_(data), size_(size), head_(1u << 15, -1), prev_(kWindow, -1) {}

    std::vector<Token> Parse() {
        std::vector<Token> tokens;
        std::size_t pos = 0;
        std::size_t length = 0, distance = 0;
        bool have = false;  // the match at `pos` is already known
        while (pos < size_) {
            if (!have) {
                Insert(pos);
                Find(pos, length, distance);
            }
            have = false;
            if (length >= kMinMatch && pos + 1 < size_) {
                std::size_t nextLength = 0, nextDistance = 0;
                Insert(pos + 1);
                Find(pos + 1, nextLength, nextDistance);
                if (nextLength > length) {
                    tokens.push_back({data_[pos], 0});
                    ++pos;
                    length = nextLength;
                    distance = nextDistance;
                    have = true;
                    continue;
                }
                tokens.push_back(
                    {static_cast<std::uint16_t>(256 + length - kMinMatch), static_cast<std::uint16_t>(distance - 1)});
                for (std::size_t p = pos + 2; p < pos + length; ++p) Insert(p);
                pos += length;
            } else {
                tokens.push_back({data_[pos], 0});
                ++pos;
            }
        }
        return tokens;
    }

private:
    std::size_t Hash(std::size_t pos) const {
        return (static_cast<std::size_t>(data_[pos]) << 10 ^ static_cast<std::size_t>(data_[pos + 1]) << 5 ^
                data_[pos + 2]) &
               0x7FFF;
    }
    void Insert(std::size_t pos) {
        if (pos < nextInsert_ || pos + kMinMatch > size_) return;
        nextInsert_ = pos + 1;
        const std::size_t h = Hash(pos);
        prev_[pos % kWindow] = head_[h];
        head_[h] = static_cast<std::int64_t>(pos);
    }
    void Find(std::size_t pos, std::size_t& length, std::size_t& distance) const {
        length = 0;
        distance = 0;
        if (pos + kMinMatch > size_) return;
        const std::size_t limit = std::min(kMaxMatch, size_ - pos);
        std::int64_t candidate = prev_[pos % kWindow];
        for (std::size_t chain = 0; candidate >= 0 && chain < kMaxChain; ++chain) {
            const auto c = static_cast<std::size_t>(candidate);
            if (pos - c > kMaxDistance) break;
            if (data_[c + length] == data_[pos + length]) {
                std::size_t n = 0;
                while (n < limit && data_[c + n] == data_[pos + n]) ++n;
                if (n > length) {
                    length = n;
                    distance = pos - c;
                    if (n == limit) break;
                }
            }
            const std::int64_t older = prev_[c % kWindow];
            if (older >= candidate) break;  // the slot was reused by a newer position
            candidate = older;
        }
        if (length < kMinMatch) length = 0;
    }

    const std::uint8_t* data_;
    std::size_t size_;
    std::vector<std::int64_t> head_;
    std::vector<std::int64_t> prev_;
    std::size_t nextInsert_ = 0;  // positions go into the chains once each, in order
};

// The lengths of a code table, as the temp table's symbols: 0 to 2 stand for runs of zero
// lengths (one, 3 to 18 with 4 more bits, 20 and more with 9 more bits), 3 + k for length k.
template <class Emit>
void WalkCodeLengths(const std::vector<std::uint8_t>& lengths, int n, Emit emit) {
    int i = 0;
    while (i < n) {
        const int k = lengths[i++];
        if (k != 0) {
            // Length 1 becomes symbol 3 and length 16 becomes 18, the last of the 19 temp symbols.
            emit(k + 2, 0, 0);
            continue;
        }
        int run = 1;
        while (i < n && lengths[i] == 0) {
            ++i;
            ++run;
        }
        if (run <= 2) {
            for (int r = 0; r < run; ++r) emit(0, 0, 0);
        } else if (run <= 18) {
            emit(1, 4, run - 3);
        } else if (run == 19) {
            // A run of 19 lies between the ranges of symbols 1 and 2, so it is written as one zero
            // and a run of 18 (15 + 3).
            emit(0, 0, 0);
            emit(1, 4, 15);
        } else {
            emit(2, kCodeCountBits, run - 20);
        }
    }
}

int UsedCount(const std::vector<std::uint8_t>& lengths) {
    int n = static_cast<int>(lengths.size());
    while (n > 0 && lengths[n - 1] == 0) --n;
    return n;
}

// A table of lengths each written in 3 bits, 7 and more as 111 followed by ones and a zero;
// `skipAfter` is where a 2-bit count of following zero lengths comes (the temp table's third).
void PutLengths(BitWriter& bits, const HuffmanCode& code, int countBits, int skipAfter) {
    // A count of 0 tells the decoder that the next field names the only symbol, which then takes
    // no bits in the data. A block without matches writes its offset table this way, with symbol
    // 0.
    if (code.IsSingle()) {
        bits.Put(countBits, 0);
        bits.Put(countBits, static_cast<std::uint32_t>(code.single));
        return;
    }
    const int n = UsedCount(code.lengths);
    bits.Put(countBits, static_cast<std::uint32_t>(n));
    int i = 0;
    while (i < n) {
        // Length 7 is written as 1110 and length 16 as twelve ones and a zero.
        const int k = code.lengths[i++];
        if (k <= 6)
            bits.Put(3, static_cast<std::uint32_t>(k));
        else
            bits.Put(k - 3, (1u << (k - 3)) - 2);
        // The decoder expects the 2-bit count right after the third length, even when it is 0. If
        // the fourth and fifth lengths are 0 and the sixth is not, 2 is written and the loop goes
        // on at the sixth. The offset table passes -1, which i cannot equal.
        if (i == skipAfter) {
            while (i < 6 && code.lengths[i] == 0) ++i;
            bits.Put(2, static_cast<std::uint32_t>((i - skipAfter) & 3));
        }
    }
}

void PutBlock(BitWriter& bits, const Token* tokens, std::size_t count) {
    std::vector<std::uint32_t> codeFreq(kCodes, 0), offsetFreq(kOffsetCodes, 0);
    for (std::size_t i = 0; i < count; ++i) {
        ++codeFreq[tokens[i].code];
        if (tokens[i].code >= 256) ++offsetFreq[OffsetCode(tokens[i].offset)];
    }
    const HuffmanCode codes = MakeHuffmanCode(codeFreq);
    const HuffmanCode offsets = MakeHuffmanCode(offsetFreq);

    bits.Put(16, static_cast<std::uint32_t>(count));
    // The temp table comes first in every block, so it is written even here, as an empty one whose
    // single symbol is 0.
    if (codes.IsSingle()) {
        bits.Put(kTempCountBits, 0);
        bits.Put(kTempCountBits, 0);
        bits.Put(kCodeCountBits, 0);
        bits.Put(kCodeCountBits, static_cast<std::uint32_t>(codes.single));
    } else {
        const int n = UsedCount(codes.lengths);
        std::vector<std::uint32_t> tempFreq(kTempCodes, 0);
        // The same walk runs twice, first to count the temp symbols and then to write them, so
        // each symbol written has a code in temp.
        WalkCodeLengths(codes.lengths, n, [&](int symbol, int, int) { ++tempFreq[symbol]; });
        const HuffmanCode temp = MakeHuffmanCode(tempFreq);
        PutLengths(bits, temp, kTempCountBits, 3);
        bits.Put(kCodeCountBits, static_cast<std::uint32_t>(n));
        WalkCodeLengths(codes.lengths, n, [&](int symbol, int extraBits, int extra) {
            PutSymbol(bits, temp, symbol);
            if (extraBits > 0) bits.Put(extraBits, static_cast<std::uint32_t>(extra));
        });
    }
    PutLengths(bits, offsets, kOffsetCountBits, -1);

    for (std::size_t i = 0; i < count; ++i) {
        PutSymbol(bits, codes, tokens[i].code);
        if (tokens[i].code < 256) continue;
        const int p = OffsetCode(tokens[i].offset);
        PutSymbol(bits, offsets, p);
        // The top bit of an offset follows from its bit length and is left out. Offset 5 (101) has
        // p = 3 and writes the low two bits, 01; offsets 0 and 1 are fully told by p.
        if (p > 1) bits.Put(p - 1, tokens[i].offset & ((1u << (p - 1)) - 1));
    }
}

}  // namespace

std::vector<std::uint8_t> Lh5Compress(const std::uint8_t* data, std::size_t size) {
    std::vector<std::uint8_t> out;
    if (data == nullptr || size == 0) return out;
    const std::vector<Token> tokens = Matcher(data, size).Parse();
    BitWriter bits(out);
    for (std::size_t start = 0; start < tokens.size(); start += kBlockCodes)
        PutBlock(bits, tokens.data() + start, std::min(kBlockCodes, tokens.size() - start));
    bits.Flush();
    return out;
}

}  // namespace bios
