// Our exact fallback for <charconv>'s doubles gives the values and texts of the standard
// library's: on a table of hard cases everywhere, and where the library has them (the native
// build) against std::from_chars and std::to_chars on the fuzz corpora and a million random
// doubles.

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <random>
#include <string>
#include <system_error>
#include <vector>

#include "input/double_chars.h"
#include "input/exact_decimal.h"
#include "steam/bit_cast.h"

namespace offdesign {
namespace {

// One parse boiled down to values that compare with ==: a length instead of a pointer, and the
// double as raw bits, so that -0.0 and 0.0 count as different and a NaN can be carried along for a
// look at its sign.
struct Read {
    std::ptrdiff_t used = 0;
    std::errc error{};
    std::uint64_t bits = 0;  // of the value after the call (untouched on an error)
};

// Loaded into the result before each parse, so a parser that stores anything on an error is
// caught: the error rows of the table below expect exactly this value back. The fraction .25 is
// exact in binary, so its bits are unambiguous.
constexpr double kUntouched = 12345.25;

Read readExact(std::string_view text) {
    double value = kUntouched;
    const auto [end, error] = exact::fromChars(text.data(), text.data() + text.size(), value);
    return {end - text.data(), error, steam::bitCast<std::uint64_t>(value)};
}

// The two shortest forms go to the overload without a precision; the other three pass one on.
// General counts significant digits, while Fixed and Scientific count digits after the point.
enum class Form { FixedShortest, ScientificShortest, Fixed, Scientific, General };

// The precision is ignored for the shortest forms. A failure comes back as the text "<error>"
// instead of stopping the test, so it shows up as an ordinary mismatch in the caller's comparison.
std::string writeExact(double value, Form form, int precision = 0) {
    // The largest double has 309 digits before the point in fixed form, and the tiniest ones need
    // a little over 320 after it, so the room leaves a wide margin for both.
    char text[1200];
    const auto [end, error] =
        form == Form::FixedShortest
            ? exact::toChars(text, text + sizeof text, value, std::chars_format::fixed)
        : form == Form::ScientificShortest
            ? exact::toChars(text, text + sizeof text, value, std::chars_format::scientific)
        : form == Form::Fixed
            ? exact::toChars(text, text + sizeof text, value, std::chars_format::fixed, precision)
        : form == Form::Scientific ? exact::toChars(text, text + sizeof text, value,
                                                    std::chars_format::scientific, precision)
                                   : exact::toChars(text, text + sizeof text, value,
                                                    std::chars_format::general, precision);
    if (error != std::errc()) return "<error>";
    return std::string(text, end);
}

// ---- everywhere: the hard cases --------------------------------------------------------------

TEST(ExactDecimal, ReadsTheNearestDoubleTiesToEvenAndSaysWhatIsOutOfRange) {
    // The tie rows sit around 2^53, where doubles are 2 apart. 2^53+1 is halfway and goes down to
    // 2^53, whose significand is even; 2^53+3 is halfway too and goes up to 2^53+4. Near zero, the
    // pair ending in 28 and 27 lies just above and just below half of the smallest subnormal: the
    // first rounds up to it, the second would become zero and is out of range. An out-of-range
    // number still counts as consumed in full, an invalid one as 0 characters.
    const struct {
        const char* text;
        std::ptrdiff_t used;
        std::errc error;
        double value;
    } cases[] = {
        {"0.1", 3, {}, 0x1.999999999999ap-4},
        {"-2358.9", 7, {}, -0x1.26dcccccccccdp+11},
        {"9007199254740993", 16, {}, 0x1p+53},  // a tie: to the even neighbour
        {"9007199254740995", 16, {}, 0x1.0000000000002p+53},
        {"9007199254740993.000000000000000000001", 38, {}, 0x1.0000000000001p+53},
        {"1.7976931348623157e308", 22, {}, 0x1.fffffffffffffp+1023},
        {"1.7976931348623159e308", 22, std::errc::result_out_of_range, kUntouched},
        {"1e400", 5, std::errc::result_out_of_range, kUntouched},
        {"4.9e-324", 8, {}, 0x0.0000000000001p-1022},
        {"2.4703282292062328e-324", 23, {}, 0x0.0000000000001p-1022},
        {"2.4703282292062327e-324", 23, std::errc::result_out_of_range, kUntouched},
        {"1e-400", 6, std::errc::result_out_of_range, kUntouched},
        {"2.2250738585072011e-308", 23, {}, 0x0.fffffffffffffp-1022},
        {"-0", 2, {}, -0.0},
        {"0e99999999999", 13, {}, 0.0},
        {".5e", 2, {}, 0.5},
        {"5.", 2, {}, 5.0},
        {"1e+", 1, {}, 1.0},
        {"InFinity", 8, {}, std::numeric_limits<double>::infinity()},
        {"-inFx", 4, {}, -std::numeric_limits<double>::infinity()},
        {".", 0, std::errc::invalid_argument, kUntouched},
        {"+1", 0, std::errc::invalid_argument, kUntouched},
        {" 1", 0, std::errc::invalid_argument, kUntouched},
    };
    for (const auto& c : cases) {
        const Read r = readExact(c.text);
        EXPECT_EQ(r.used, c.used) << c.text;
        EXPECT_EQ(r.error, c.error) << c.text;
        // Compared as bits: with == on doubles the "-0" row would pass even if the sign were lost.
        EXPECT_EQ(r.bits, steam::bitCast<std::uint64_t>(c.value)) << c.text;
    }
    // A thousand digits: those beyond the 800 kept still decide a tie.
    const std::string half = "9007199254740993" + std::string(1000, '0');
    // 1016 digits scaled back by e-1000 are exactly 2^53+1, a tie that goes to the even 2^53.
    EXPECT_EQ(readExact(half + "e-1000").bits, steam::bitCast<std::uint64_t>(0x1p+53));
    // The extra 1 is the 1017th digit and lifts the value just above the tie, so the result must
    // be 2^53+2. A reader that merely dropped the digits it cannot keep would give 2^53 here.
    EXPECT_EQ(readExact(half + "1e-1001").bits,
              steam::bitCast<std::uint64_t>(0x1.0000000000001p+53));
    // The sign, "nan" and the bracketed part make 10 characters, and the z stays unread. Only the
    // sign and being a NaN are checked, not the payload bits.
    const Read nan = readExact("-nan(0x_1)z");
    EXPECT_EQ(nan.used, 10);
    EXPECT_TRUE(std::isnan(steam::bitCast<double>(nan.bits)));
    EXPECT_TRUE(std::signbit(steam::bitCast<double>(nan.bits)));
    EXPECT_EQ(readExact("nan(a").used, 3);  // an unclosed "(" is not part of it
}

TEST(ExactDecimal, WritesAsPrintfInTheCLocaleWould) {
    // General turns to exponent form when the decimal exponent is below -4 or not below the
    // precision: 123456 has exponent 5, so precision 5 gives 1.2346e+05, while 0.0001 with
    // exponent -4 stays plain. 0.125 and 0.375 are exact ties and round to the even digit, 0.12
    // and 0.38. 9.9999 carries through every digit and grows by one place.
    const struct {
        double value;
        Form form;
        int precision;
        const char* text;
    } cases[] = {
        {0.1, Form::FixedShortest, 0, "0.1"},
        {0x1p+70, Form::FixedShortest, 0, "1180591620717411303424"},  // whole: exact
        {1e23, Form::FixedShortest, 0, "99999999999999991611392"},
        {5e-324, Form::ScientificShortest, 0, "5e-324"},
        {-0.0, Form::FixedShortest, 0, "-0"},
        {1e22, Form::ScientificShortest, 0, "1e+22"},
        {0.1, Form::General, 17, "0.10000000000000001"},
        {2358.9, Form::General, 6, "2358.9"},
        {1e-5, Form::General, 3, "1e-05"},
        {123456.0, Form::General, 5, "1.2346e+05"},
        {0.0001, Form::General, 1, "0.0001"},
        {-0.0, Form::General, 17, "-0"},
        {0.5, Form::Fixed, 0, "0"},  // ties to even
        {2.5, Form::Fixed, 0, "2"},
        {0.125, Form::Fixed, 2, "0.12"},
        {0.375, Form::Fixed, 2, "0.38"},
        {-0.001, Form::Fixed, 2, "-0.00"},
        {9.9999, Form::Fixed, 3, "10.000"},
        {1.0, Form::Scientific, 3, "1.000e+00"},
        {0.0, Form::Scientific, 2, "0.00e+00"},
        {1e100, Form::Scientific, 0, "1e+100"},
        {2358.9, Form::Scientific, 39, "2.358900000000000090949470177292823791504e+03"},
        {std::numeric_limits<double>::infinity(), Form::Fixed, 2, "inf"},
        {-std::numeric_limits<double>::quiet_NaN(), Form::General, 17, "-nan"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(writeExact(c.value, c.form, c.precision), c.text)
            << c.value << " " << static_cast<int>(c.form) << " " << c.precision;
    }
    // "1234" needs four characters, one more than there is room for.
    char small[3];
    EXPECT_EQ(exact::toChars(small, small + sizeof small, 1234.0, std::chars_format::fixed).ec,
              std::errc::value_too_large);
}

// Every double's shortest text reads back to it (the wasm build has nothing else to compare
// with).
TEST(ExactDecimal, ShortestTextsReadBackToTheSameDouble) {
    // The seed is fixed and the generator's sequence is set by the standard, so a failure repeats
    // on every platform.
    std::mt19937_64 random(2024);
    for (int i = 0; i < 100000; ++i) {
        const double value = steam::bitCast<double>(random());
        // A NaN's text need not carry its payload, so its bits could differ after a correct round
        // trip.
        if (!std::isfinite(value)) continue;
        for (const Form form : {Form::FixedShortest, Form::ScientificShortest}) {
            const std::string text = writeExact(value, form);
            const Read back = readExact(text);
            // This also catches a failed read, which leaves the bits of kUntouched in place.
            ASSERT_EQ(back.bits, steam::bitCast<std::uint64_t>(value)) << text;
        }
    }
}

// ---- natively: the same as the standard library ----------------------------------------------

Read readNative(std::string_view text) {
    // The same starting value as in readExact, so that when both report an error their untouched
    // results compare equal.
    double value = kUntouched;
    const auto [end, error] = doubleFromChars(text.data(), text.data() + text.size(), value);
    return {end - text.data(), error, steam::bitCast<std::uint64_t>(value)};
}

// Mirrors writeExact branch for branch, down to the "<error>" text, so two failures compare as
// equal.
std::string writeNative(double value, Form form, int precision = 0) {
    char text[1200];
    const auto [end, error] =
        form == Form::FixedShortest
            ? doubleToChars(text, text + sizeof text, value, std::chars_format::fixed)
        : form == Form::ScientificShortest
            ? doubleToChars(text, text + sizeof text, value, std::chars_format::scientific)
        : form == Form::Fixed
            ? doubleToChars(text, text + sizeof text, value, std::chars_format::fixed, precision)
        : form == Form::Scientific
            ? doubleToChars(text, text + sizeof text, value, std::chars_format::scientific,
                            precision)
            : doubleToChars(text, text + sizeof text, value, std::chars_format::general, precision);
    if (error != std::errc()) return "<error>";
    return std::string(text, end);
}

// The ASSERT macros leave only this helper, not the test that called it; a caller that wants to
// stop must look at HasFailure itself.
void expectSameRead(std::string_view text) {
    const Read ours = readExact(text);
    const Read theirs = readNative(text);
    ASSERT_EQ(ours.used, theirs.used) << text;
    ASSERT_EQ(ours.error, theirs.error) << text;
    const double a = steam::bitCast<double>(ours.bits), b = steam::bitCast<double>(theirs.bits);
    // Payloads of NaNs may differ between implementations, so only the sign must agree. Everything
    // else, zeros and infinities included, must match bit for bit.
    if (std::isnan(a) || std::isnan(b)) {
        ASSERT_TRUE(std::isnan(a) && std::isnan(b)) << text;
        ASSERT_EQ(std::signbit(a), std::signbit(b)) << text;
    } else {
        ASSERT_EQ(ours.bits, theirs.bits) << text;
    }
}

// The choice varies the precisions from value to value without trying them all: 200 gives 1 + 200
// % 17 = 14 significant digits for General and 200 % 20 = 0 decimals for Fixed.
void expectSameTexts(double value, int choice) {
    ASSERT_EQ(writeExact(value, Form::FixedShortest), writeNative(value, Form::FixedShortest));
    ASSERT_EQ(writeExact(value, Form::ScientificShortest),
              writeNative(value, Form::ScientificShortest));
    const int general = 1 + choice % 17;
    ASSERT_EQ(writeExact(value, Form::General, general), writeNative(value, Form::General, general))
        << general;
    const int fixed = choice % 20;
    ASSERT_EQ(writeExact(value, Form::Fixed, fixed), writeNative(value, Form::Fixed, fixed))
        << fixed;
    // 40 significant digits are far more than the 17 that identify a double, so this compares
    // digits of its exact binary value.
    ASSERT_EQ(writeExact(value, Form::Scientific, 39), writeNative(value, Form::Scientific, 39));
}

class AgainstTheStandardLibrary : public ::testing::Test {
  protected:
    // A skip in SetUp keeps the test body from running at all.
    void SetUp() override {
        if (!kNativeDoubleChars) {
            GTEST_SKIP() << "this standard library has no <charconv> doubles to compare with";
        }
    }
};

TEST_F(AgainstTheStandardLibrary, OnTheFuzzCorpora) {
    // Every tail of every seed read as a number, and every eight bytes as a double, as the
    // number fuzzers take them.
    int files = 0;
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(OFFDESIGN_SOURCE_DIR "/fuzz/corpus")) {
        if (!entry.is_regular_file()) continue;
        ++files;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), {}};
        // A file of 10 bytes gives ten tails but only three doubles, at offsets 0, 1 and 2, since
        // the last seven positions have fewer than eight bytes left.
        for (std::size_t at = 0; at < bytes.size(); ++at) {
            SCOPED_TRACE(entry.path().string() + " at " + std::to_string(at));
            expectSameRead(std::string_view(bytes).substr(at));
            if (at + sizeof(double) <= bytes.size()) {
                double value = 0;
                // Copied, not cast: most offsets are not aligned for a double.
                std::memcpy(&value, bytes.data() + at, sizeof value);
                // Where char is signed, a byte from 0x80 up would otherwise become a negative
                // choice.
                expectSameTexts(value, static_cast<unsigned char>(bytes[at]));
            }
        }
    }
    // Keeps the test from passing on a corpus that has all but vanished.
    EXPECT_GT(files, 20);
}

TEST_F(AgainstTheStandardLibrary, OnAMillionRandomDoubles) {
    std::mt19937_64 random(1);
    for (int i = 0; i < 1'000'000; ++i) {
        // Any bit pattern half of the time (every exponent, subnormals, infinities, NaNs); the
        // other half the magnitudes of a steam turbine's numbers.
        const std::uint64_t bits = random();
        // bits >> 11 leaves 53 bits, which a double holds exactly. The exponent runs from -93 to
        // -14, so the values stay below 2^39; a remainder of 40 gives -53 and a value in [0, 1).
        const double value = i % 2 == 0 ? steam::bitCast<double>(bits)
                                        : std::ldexp(static_cast<double>(bits >> 11),
                                                     static_cast<int>(bits % 80) - 93);
        SCOPED_TRACE(std::to_string(i));
        // Needed because a failed ASSERT inside the helpers returns only from them, and the loop
        // would go on.
        if (HasFailure()) return;  // one difference is enough to look at
        expectSameTexts(value, static_cast<int>(bits >> 3));
        // Their texts read back by both, and the text cut short or run on.
        const std::string shortest = writeNative(value, Form::ScientificShortest);
        // 17 significant digits always suffice to get the same double back.
        const std::string long17 = writeNative(value, Form::General, 17);
        expectSameRead(shortest);
        expectSameRead(long17);
        // Keeps from one character up to the whole text, so cuts fall anywhere, such as after "e"
        // or its sign, where the exponent must be left unread.
        expectSameRead(long17.substr(0, 1 + bits % long17.size()));
        // Fixed text has no exponent of its own, so the added one counts. It pushes values into
        // the subnormals and below: "0.1e-323" is under half of the smallest one and out of range.
        // After "inf" or "nan" it is just trailing text.
        expectSameRead(writeNative(value, Form::FixedShortest) + "e-" + std::to_string(bits % 400));
    }
}

}  // namespace
}  // namespace offdesign
