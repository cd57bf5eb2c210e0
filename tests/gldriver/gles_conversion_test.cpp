// The 16.16 conversions and the rewriting of arrays the desktop cannot read, without GL.
#include "array_conversion.h"
#include "fixed_point.h"
#include "scratch_buffer.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// Desktop types the profile lacks.
constexpr GLenum kDesktopDouble = 0x140A;
// The conversions take neither type, so the tests pass them to get the -1 of a refusal.
constexpr GLenum kDesktopUnsignedInt = 0x1405;

struct RFixedCase {
    GLfixed Fixed;
    // Must be exact as a float, since the tests compare with plain equality in both directions.
    float Value;
};

// 16.16: the integer part in the high half, 1/65536 steps in the low one.
const RFixedCase kExact[] = {
    {0, 0.0f},
    {0x10000, 1.0f},
    {0x8000, 0.5f},
    {-0x10000, -1.0f},
    {0x28000, 2.5f},
    {-0x24000, -2.25f},
    {1, 1.0f / 65536.0f},
    {0x7FFF0000, 32767.0f},
    {-0x7FFF0000, -32767.0f},
    {0x00004000, 0.25f},
};

TEST(FixedPoint, ToFloatAndBackAreExact) {
    for (const RFixedCase& c : kExact) {
        SCOPED_TRACE(c.Fixed);
        // The float is the fixed value divided by 65536: 0x28000 is 163840, which gives 2.5, and
        // -0x24000 is -147456, which gives -2.25.
        EXPECT_EQ(qx_fixed::ToFloat(c.Fixed), c.Value);
        EXPECT_EQ(qx_fixed::ToDouble(c.Fixed), static_cast<double>(c.Value));
        EXPECT_EQ(qx_fixed::FromFloat(c.Value), c.Fixed);
    }
}

TEST(FixedPoint, FromFloatRoundsAndSaturates) {
    const struct {
        double Value;
        // Rounding goes to the nearest step on both sides of zero. 32768.0 would be 2^31, one more
        // than INT32_MAX, so it saturates. Converting an out-of-range or NaN value to an integer
        // is undefined in C++, so those have to be caught before the cast.
        GLfixed Fixed;
    } cases[] = {
        {0.1, 6554},          // 6553.6 rounds up
        {-0.1, -6554},        //
        {1e10, INT32_MAX},    // beyond 32767.99998
        {-1e10, INT32_MIN},   //
        {32768.0, INT32_MAX}, // just out of range
        {std::nan(""), 0},    {HUGE_VAL, INT32_MAX}, {-HUGE_VAL, INT32_MIN},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Value);
        EXPECT_EQ(qx_fixed::FromFloat(c.Value), c.Fixed);
    }
}

TEST(FixedPoint, VectorsConvertOnlyTheirCount) {
    const GLfixed values[4] = {0x10000, 0x20000, 0x30000, 0x40000};
    // The template argument is the room in the result, the second argument how many values to
    // read. The fourth value is 4.0 in the source, so a zero in its place shows that it was left
    // alone.
    const auto three = qx_fixed::ToFloats<4>(values, 3);
    EXPECT_EQ(three.Values[0], 1.0f);
    EXPECT_EQ(three.Values[2], 3.0f);
    EXPECT_EQ(three.Values[3], 0.0f) << "a value beyond the count is not read";
}

TEST(ArrayConversion, FixedAndByteArraysBecomePackedFloats) {
    // Two vertices of three components with a 16-byte stride: 4 bytes of padding each.
    const GLfixed strided[] = {0x10000, -0x8000, 0x30000, 0x7777, 0x20000, 0x4000, 0, 0x7777};
    // The start value appears nowhere in the expected result, so an element left unwritten shows.
    std::vector<GLfloat> out(6, -99.0f);
    // The stride counts bytes from one vertex to the next: the second starts at byte 16, the fifth
    // GLfixed. The 0x7777 padding must not reach the output, which is packed three floats to a
    // vertex.
    qx_arrays::ToFloats(strided, GL_FIXED, 3, 16, 2, out.data());
    EXPECT_EQ(out, (std::vector<GLfloat>{1.0f, -0.5f, 3.0f, 2.0f, 0.25f, 0.0f}));

    const GLbyte bytes[] = {-128, 127, 5, -1};
    std::vector<GLfloat> fromBytes(4);
    // Stride 0 means tightly packed, here 2 bytes from vertex to vertex.
    qx_arrays::ToFloats(bytes, GL_BYTE, 2, 0, 2, fromBytes.data());
    EXPECT_EQ(fromBytes, (std::vector<GLfloat>{-128.0f, 127.0f, 5.0f, -1.0f}))
        << "bytes keep their integer value";
}

TEST(ArrayConversion, SpanCoversTheLastVertexWithoutItsStride) {
    const struct {
        GLenum Type;
        GLint Size;
        GLsizei Stride;
        std::int64_t Count;
        // Bytes from the first vertex to the end of the last, or -1 for arguments that are
        // refused: an unknown type, a size of 0 or 5, a negative stride. No vertices give 0, which
        // is no refusal.
        std::int64_t Span;
    } cases[] = {
        {GL_FIXED, 3, 0, 4, 48},
        {GL_FIXED, 2, 20, 3, 48},
        {GL_BYTE, 3, 0, 5, 15},
        {GL_BYTE, 2, 4, 3, 10},
        {GL_FIXED, 4, 0, 0, 0},
        {GL_FIXED, 5, 0, 1, -1},
        {GL_FIXED, 0, 0, 1, -1},
        {GL_FIXED, 2, -4, 1, -1},
        {kDesktopDouble, 2, 0, 1, -1},
        // Far beyond 32 bits: computed in 64 on every target.
        {GL_FIXED, 4, 0, std::int64_t{1} << 31, std::int64_t{1} << 35},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Type << " size " << c.Size << " stride " << c.Stride
                                        << " count " << c.Count);
        // The span is stride * (count - 1) + size * bytes per component, with the packed size
        // standing in for stride 0. Three vertices of two GLfixed at stride 20 give 20 * 2 + 8 =
        // 48; the full 60 would claim bytes after the last vertex that the program need not own.
        EXPECT_EQ(qx_arrays::SourceSpan(c.Type, c.Size, c.Stride, c.Count), c.Span);
    }
}

TEST(ArrayConversion, MaxIndexOfByteAndShortIndices) {
    const GLubyte small[] = {3, 9, 1};
    const GLushort wide[] = {7, 40000, 2};
    EXPECT_EQ(qx_arrays::MaxIndex(small, GL_UNSIGNED_BYTE, 3), 9);
    // 40000 is above 32767, so it would come out negative if the indices were read as signed
    // shorts.
    EXPECT_EQ(qx_arrays::MaxIndex(wide, GL_UNSIGNED_SHORT, 3), 40000);
    EXPECT_EQ(qx_arrays::MaxIndex(wide, GL_UNSIGNED_SHORT, 1), 7) << "only count indices";
    EXPECT_EQ(qx_arrays::MaxIndex(wide, kDesktopUnsignedInt, 3), -1);
    // No indices give -1 and not 0, because 0 is a real index that would call for one vertex.
    EXPECT_EQ(qx_arrays::MaxIndex(wide, GL_UNSIGNED_SHORT, 0), -1);
    EXPECT_EQ(qx_arrays::MaxIndex(nullptr, GL_UNSIGNED_SHORT, 3), -1);
}

TEST(ScratchBuffer, GrowsForABiggerRequestAndIsReused) {
    TScratchBuffer scratch;
    void* small = scratch.Reserve(100);
    ASSERT_NE(small, nullptr);
    // May be more than was asked for, so the tests compare it with a bound or with itself, never
    // with an exact size.
    const std::int64_t capacity = scratch.Capacity();
    EXPECT_GE(capacity, 100);
    EXPECT_EQ(scratch.Reserve(60), small) << "a smaller draw reuses the memory";
    EXPECT_EQ(scratch.Capacity(), capacity);

    // Growing may move the memory, so the pointer from an earlier Reserve must not be used after
    // this.
    auto* big = static_cast<unsigned char*>(scratch.Reserve(100000));
    ASSERT_NE(big, nullptr);
    EXPECT_GE(scratch.Capacity(), 100000);
    big[99999] = 0xAB; // the whole request is usable
    // Asking for the same size again must neither move nor replace the memory.
    EXPECT_EQ(scratch.Reserve(100000), big);
}

TEST(ScratchBuffer, RefusesWhatItMustNotTake) {
    TScratchBuffer scratch;
    EXPECT_EQ(scratch.Reserve(-1), nullptr);
    EXPECT_EQ(scratch.Reserve(TScratchBuffer::kLimitBytes + 1), nullptr);
    // A refused request takes no memory, not even a part of what was asked.
    EXPECT_EQ(scratch.Capacity(), 0);
}

} // namespace
