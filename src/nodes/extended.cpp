/*
 * Turns a BspTree into the bytes of an extended NODES lump and back. Writing appends the
 * signature, then vertices, leaf sizes, segs and nodes, each list led by its count. Reading strips
 * the signature, inflates the rest if it is compressed, and takes the same fields in the same
 * order through one Reader, so the two functions must change together. Lengths are checked on
 * reading, but vertex, linedef and child numbers come out as stored.
 */
#include "nodes/extended.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <zlib.h>

namespace nodes {

namespace {

using Bytes = std::vector<std::byte>;

// Appends the value's bytes in the machine's own order, as next() copies them back. Callers name T
// outright because its width is the field's width in the lump.
template <typename T>
void put(Bytes& out, T value)
{
    const auto* p = reinterpret_cast<const std::byte*>(&value);
    out.insert(out.end(), p, p + sizeof value);
}

// Reads the lump's fields in turn; any read past the end marks it short.
class Reader {
public:
    explicit Reader(std::span<const std::byte> b) : bytes_(b) {}
    template <typename T>
    T next()
    {
        // A read that does not fit yields zero and leaves at_ where it was, so at_ never passes
        // the end and the subtraction in holds() cannot wrap.
        T value{};
        if (at_ + sizeof value > bytes_.size()) {
            short_ = true;
            return value;
        }
        std::memcpy(&value, bytes_.data() + at_, sizeof value);
        at_ += sizeof value;
        return value;
    }
    // Whether `count` records of `size` bytes can still be there.
    bool holds(uint32_t count, size_t size) const
    {
        // The product is taken in 64 bits: 2^32 - 1 records of 32 bytes would overflow 32. A count
        // that was itself cut short fails here too, through short_.
        return !short_ && uint64_t{count} * size <= bytes_.size() - at_;
    }
    bool cut_short() const { return short_; }

private:
    std::span<const std::byte> bytes_;
    size_t at_ = 0;
    bool short_ = false;
};

wad::Result<Bytes> inflated(std::span<const std::byte> packed)
{
    const auto bad = wad::Status::failure("NODES holds compressed nodes that do not inflate");
    Bytes out;
    z_stream z{};
    if (inflateInit(&z) != Z_OK) return bad;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<std::byte*>(packed.data()));
    z.avail_in = static_cast<uInt>(packed.size());
    int status = Z_OK;
    while (status == Z_OK) {
        // Each round adds 64 KiB and gives back what inflate left unused: 70000 bytes take a full
        // round, then 4464 more with 61072 trimmed.
        out.resize(out.size() + 65536);
        z.next_out = reinterpret_cast<Bytef*>(out.data() + out.size() - 65536);
        z.avail_out = 65536;
        status = inflate(&z, Z_NO_FLUSH);
        out.resize(out.size() - z.avail_out);
    }
    inflateEnd(&z);
    // Input that ends early stops the loop with another status than Z_STREAM_END, so a partial
    // result is never returned.
    if (status != Z_STREAM_END) return bad;
    return out;
}

int16_t whole_units(int32_t fixed)
{
    // Halves round away from zero: 98304 (1.5) gives 2, -98304 gives -2.
    return static_cast<int16_t>(std::lround(fixed / 65536.0));
}

} // namespace

bool is_extended(std::span<const std::byte> lump)
{
    return lump.size() >= 4 &&
           (std::memcmp(lump.data(), "XNOD", 4) == 0 || std::memcmp(lump.data(), "ZNOD", 4) == 0);
}

Bytes write_extended(const BspTree& t)
{
    Bytes out;
    out.reserve(16 + t.split_verts.size() * 8 + t.leaf_sizes.size() * 4 + t.segs.size() * 11 +
                t.nodes.size() * 32);
    for (char c : {'X', 'N', 'O', 'D'}) out.push_back(std::byte(c));
    put<uint32_t>(out, static_cast<uint32_t>(t.own));
    put<uint32_t>(out, static_cast<uint32_t>(t.split_verts.size()));
    for (const wad::Vertex& v : t.split_verts) {
        // Widened before multiplying, into 16.16 fixed point: 100 becomes 6553600, and -32768
        // still fits.
        put<int32_t>(out, int32_t{v.x} * 65536);
        put<int32_t>(out, int32_t{v.y} * 65536);
    }
    put<uint32_t>(out, static_cast<uint32_t>(t.leaf_sizes.size()));
    // Sizes alone are stored, so a leaf's first seg is the sum of the sizes before it: with 3, 4
    // and 5, the third starts at seg 7.
    for (uint32_t n : t.leaf_sizes) put<uint32_t>(out, n);
    put<uint32_t>(out, static_cast<uint32_t>(t.segs.size()));
    for (const BspTree::Seg& s : t.segs) {
        // Put field by field, so no struct padding gets in: 4 + 4 + 2 + 1 makes the 11 bytes the
        // reader counts on.
        put<uint32_t>(out, s.start);
        put<uint32_t>(out, s.end);
        put<uint16_t>(out, s.linedef);
        put<uint8_t>(out, s.side);
    }
    put<uint32_t>(out, static_cast<uint32_t>(t.nodes.size()));
    for (const BspTree::Node& n : t.nodes) {
        for (int16_t v : {n.x, n.y, n.dx, n.dy}) put<int16_t>(out, v);
        for (const wad::BoundingBox& b : n.box)
            for (int16_t v : {b.top, b.bottom, b.left, b.right}) put<int16_t>(out, v);
        put<uint32_t>(out, n.child[0]);
        put<uint32_t>(out, n.child[1]);
    }
    return out;
}

wad::Result<BspTree> read_extended(std::span<const std::byte> lump)
{
    if (!is_extended(lump)) return wad::Status::failure("NODES holds no extended nodes");
    Bytes body;
    if (std::memcmp(lump.data(), "ZNOD", 4) == 0) {
        wad::Result<Bytes> in = inflated(lump.subspan(4));
        if (!in) return in.status();
        body = std::move(*in);
    } else {
        body.assign(lump.begin() + 4, lump.end());
    }
    Reader r(body);
    BspTree t;
    t.own = static_cast<int>(r.next<uint32_t>());
    const uint32_t split = r.next<uint32_t>();
    const auto short_lump = wad::Status::failure("NODES holds extended nodes cut short");
    // Tested before the loop, so a wild count fails at once instead of growing the list far past
    // what the lump could fill.
    if (!r.holds(split, 8)) return short_lump;
    for (uint32_t i = 0; i < split; ++i) {
        // Declarators are evaluated left to right, which keeps x ahead of y.
        const int32_t x = r.next<int32_t>(), y = r.next<int32_t>();
        t.split_verts.push_back({whole_units(x), whole_units(y)});
    }
    const uint32_t leaves = r.next<uint32_t>();
    if (!r.holds(leaves, 4)) return short_lump;
    for (uint32_t i = 0; i < leaves; ++i) t.leaf_sizes.push_back(r.next<uint32_t>());
    const uint32_t segs = r.next<uint32_t>();
    if (!r.holds(segs, 11)) return short_lump;
    for (uint32_t i = 0; i < segs; ++i) {
        BspTree::Seg s{};
        s.start = r.next<uint32_t>();
        s.end = r.next<uint32_t>();
        s.linedef = r.next<uint16_t>();
        s.side = r.next<uint8_t>();
        t.segs.push_back(s);
    }
    const uint32_t nodes = r.next<uint32_t>();
    // A node is 32 bytes: 8 for the partition, 16 for two boxes, 8 for two children.
    if (!r.holds(nodes, 32)) return short_lump;
    for (uint32_t i = 0; i < nodes; ++i) {
        BspTree::Node n{};
        n.x = r.next<int16_t>(), n.y = r.next<int16_t>();
        n.dx = r.next<int16_t>(), n.dy = r.next<int16_t>();
        for (wad::BoundingBox& b : n.box) {
            b.top = r.next<int16_t>(), b.bottom = r.next<int16_t>();
            b.left = r.next<int16_t>(), b.right = r.next<int16_t>();
        }
        n.child[0] = r.next<uint32_t>();
        n.child[1] = r.next<uint32_t>();
        t.nodes.push_back(n);
    }
    if (r.cut_short()) return short_lump;
    return t;
}

} // namespace nodes
