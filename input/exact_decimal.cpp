#include "input/exact_decimal.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <system_error>
#include <vector>

namespace offdesign::exact {
namespace {

// The number of bits of v, 0 for zero.
int bitsOf(std::uint64_t v) { return 64 - std::countl_zero(v); }

// ---- a non-negative integer of any size -----------------------------------------------------

// Little-endian base-2^32 digits, without leading zero limbs (zero has none).
class BigUnsigned {
  public:
    BigUnsigned() = default;
    explicit BigUnsigned(std::uint64_t v) {
        while (v != 0) {
            limbs_.push_back(static_cast<std::uint32_t>(v));
            v >>= 32;
        }
    }

    bool isZero() const { return limbs_.empty(); }

    int bitLength() const {
        if (limbs_.empty()) return 0;
        return static_cast<int>(32 * (limbs_.size() - 1)) + bitsOf(limbs_.back());
    }

    void multiplyAdd(std::uint32_t factor, std::uint32_t addend = 0) {
        std::uint64_t carry = addend;
        for (std::uint32_t& limb : limbs_) {
            const std::uint64_t product = std::uint64_t{limb} * factor + carry;
            limb = static_cast<std::uint32_t>(product);
            carry = product >> 32;
        }
        if (carry != 0) limbs_.push_back(static_cast<std::uint32_t>(carry));
        trim();
    }

    void multiplyByPowerOfFive(int n) {
        for (; n >= 13; n -= 13) multiplyAdd(1220703125);  // 5^13 fits 32 bits
        std::uint32_t rest = 1;
        for (; n > 0; --n) rest *= 5;
        multiplyAdd(rest);
    }

    void shiftLeft(int bits) {
        if (limbs_.empty() || bits == 0) return;
        const auto whole = static_cast<std::size_t>(bits / 32);
        const int part = bits % 32;
        if (part != 0) {
            std::uint32_t carry = 0;
            for (std::uint32_t& limb : limbs_) {
                const std::uint32_t next = limb >> (32 - part);
                limb = (limb << part) | carry;
                carry = next;
            }
            if (carry != 0) limbs_.push_back(carry);
        }
        limbs_.insert(limbs_.begin(), whole, 0);
    }

    void shiftRightOne() {
        std::uint32_t carry = 0;
        for (std::size_t k = limbs_.size(); k-- > 0;) {
            const std::uint32_t next = limbs_[k] << 31;
            limbs_[k] = (limbs_[k] >> 1) | carry;
            carry = next;
        }
        trim();
    }

    // Divides by `divisor` in place and returns the remainder.
    std::uint32_t divide(std::uint32_t divisor) {
        std::uint64_t remainder = 0;
        for (std::size_t k = limbs_.size(); k-- > 0;) {
            const std::uint64_t current = (remainder << 32) | limbs_[k];
            limbs_[k] = static_cast<std::uint32_t>(current / divisor);
            remainder = current % divisor;
        }
        trim();
        return static_cast<std::uint32_t>(remainder);
    }

    // this -= other; other must not exceed this.
    void subtract(const BigUnsigned& other) {
        std::int64_t borrow = 0;
        for (std::size_t k = 0; k < limbs_.size(); ++k) {
            std::int64_t d = std::int64_t{limbs_[k]} - borrow -
                             (k < other.limbs_.size() ? std::int64_t{other.limbs_[k]} : 0);
            borrow = d < 0;
            if (d < 0) d += std::int64_t{1} << 32;
            limbs_[k] = static_cast<std::uint32_t>(d);
        }
        trim();
    }

    friend int compare(const BigUnsigned& a, const BigUnsigned& b) {
        if (a.limbs_.size() != b.limbs_.size()) return a.limbs_.size() < b.limbs_.size() ? -1 : 1;
        for (std::size_t k = a.limbs_.size(); k-- > 0;) {
            if (a.limbs_[k] != b.limbs_[k]) return a.limbs_[k] < b.limbs_[k] ? -1 : 1;
        }
        return 0;
    }

    // The decimal digits, most significant first; "" for zero.
    std::string decimalDigits() const {
        BigUnsigned rest = *this;
        std::string reversed;
        while (!rest.isZero()) {
            std::uint32_t chunk = rest.divide(1000000000);
            for (int k = 0; k < 9; ++k) {
                reversed += static_cast<char>('0' + chunk % 10);
                chunk /= 10;
            }
        }
        while (!reversed.empty() && reversed.back() == '0') reversed.pop_back();
        return {reversed.rbegin(), reversed.rend()};
    }

  private:
    void trim() {
        while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
    }

    std::vector<std::uint32_t> limbs_;
};

// ---- reading --------------------------------------------------------------------------------

constexpr int kMantissaBits = 53;
constexpr int kMinExponent = -1074;  // of the last bit of the smallest subnormal
constexpr int kMaxExponent = 1023;   // of the leading bit of the largest double
// More significant digits than a double ever needs to be rounded right (767 at most): those
// beyond only tell whether the value lies above the digits kept.
constexpr std::size_t kKeptDigits = 800;

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool startsWith(const char* first, const char* last, const char* word) {
    const auto length = static_cast<std::ptrdiff_t>(std::strlen(word));
    if (last - first < length) return false;
    for (std::ptrdiff_t k = 0; k < length; ++k) {
        if (lower(first[k]) != word[k]) return false;
    }
    return true;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The double nearest digits × 10^exponent (digits without leading zeros, not all zero), ties to
// even, `above` when discarded digits made the value a little larger; nothing when it is beyond
// the doubles or rounds to zero.
bool nearestDouble(const std::string& digits, long long exponent, bool above, double& result) {
    // The value lies in [10^(leading - 1), 10^leading).
    const long long leading = static_cast<long long>(digits.size()) + exponent;
    if (leading > 310 || leading < -325) return false;
    // Few digits and a small power of ten: both exact as doubles, so one rounding.
    if (!above && digits.size() <= 15 && exponent >= -22 && exponent <= 22) {
        double d = 0;
        for (const char c : digits) d = d * 10 + (c - '0');
        static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                             1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                             1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
        result = exponent >= 0 ? d * kPowers[exponent] : d / kPowers[-exponent];
        return true;
    }
    BigUnsigned numerator, denominator(1);
    for (const char c : digits) numerator.multiplyAdd(10, static_cast<std::uint32_t>(c - '0'));
    const int e = static_cast<int>(exponent);
    if (e >= 0) {
        numerator.multiplyByPowerOfFive(e);
        numerator.shiftLeft(e);
    } else {
        denominator.multiplyByPowerOfFive(-e);
        denominator.shiftLeft(-e);
    }
    // quotient = floor(numerator 2^k / denominator) in [2^55, 2^57).
    const int k = 56 - (numerator.bitLength() - denominator.bitLength());
    if (k >= 0) {
        numerator.shiftLeft(k);
    } else {
        denominator.shiftLeft(-k);
    }
    std::uint64_t quotient = 0;
    BigUnsigned step = denominator;
    step.shiftLeft(57);
    for (int bit = 57; bit >= 0; --bit) {
        if (compare(numerator, step) >= 0) {
            numerator.subtract(step);
            quotient |= std::uint64_t{1} << bit;
        }
        step.shiftRightOne();
    }
    const bool sticky = above || !numerator.isZero();
    // value = quotient 2^-k (and a little more when sticky).
    const int top = bitsOf(quotient) - 1 - k;
    int lowest = std::max(top - (kMantissaBits - 1), kMinExponent);
    const int shift = lowest + k;   // the quotient's bits below the double's last
    if (shift >= 58) return false;  // below half the smallest subnormal
    std::uint64_t mantissa = quotient >> shift;
    const std::uint64_t rest = quotient & ((std::uint64_t{1} << shift) - 1);
    const std::uint64_t half = std::uint64_t{1} << (shift - 1);
    if (rest > half || (rest == half && (sticky || (mantissa & 1) != 0))) ++mantissa;
    if (mantissa == std::uint64_t{1} << kMantissaBits) {
        mantissa >>= 1;
        ++lowest;
    }
    if (mantissa == 0) return false;
    if (lowest + (bitsOf(mantissa) - 1) > kMaxExponent) return false;
    result = std::ldexp(static_cast<double>(mantissa), lowest);
    return true;
}

// ---- writing --------------------------------------------------------------------------------

// A positive value as 0.d1d2...dn × 10^exponent, d1 != 0 and dn != 0; no digits for zero.
struct Decimal {
    std::string digits;
    int exponent = 0;
};

// A finite double's magnitude as mantissa 2^exponent, the mantissa whole (53 bits for normal
// values, fewer for subnormals).
struct BinaryValue {
    std::uint64_t mantissa = 0;
    int exponent = 0;
};

BinaryValue binaryValue(double magnitude) {
    int binaryExponent = 0;
    const double fraction = std::frexp(magnitude, &binaryExponent);  // in [0.5, 1)
    BinaryValue b{static_cast<std::uint64_t>(std::ldexp(fraction, kMantissaBits)),
                  binaryExponent - kMantissaBits};
    if (b.exponent < kMinExponent) {
        b.mantissa >>= kMinExponent - b.exponent;
        b.exponent = kMinExponent;
    }
    return b;
}

// The exact decimal value of mantissa 2^exponent.
Decimal exactDecimal(std::uint64_t mantissa, int exponent) {
    if (mantissa == 0) return {};
    BigUnsigned n(mantissa);
    int decimalShift = 0;  // the value is n 10^-decimalShift
    if (exponent >= 0) {
        n.shiftLeft(exponent);
    } else {
        n.multiplyByPowerOfFive(-exponent);
        decimalShift = -exponent;
    }
    Decimal d;
    d.digits = n.decimalDigits();
    d.exponent = static_cast<int>(d.digits.size()) - decimalShift;
    while (d.digits.back() == '0') d.digits.pop_back();
    return d;
}

Decimal exactDecimal(double magnitude) {
    if (magnitude == 0) return {};
    const BinaryValue b = binaryValue(magnitude);
    return exactDecimal(b.mantissa, b.exponent);
}

// -1, 0 or 1 as a is less than, equal to or greater than b; both positive.
int compare(const Decimal& a, const Decimal& b) {
    if (a.exponent != b.exponent) return a.exponent < b.exponent ? -1 : 1;
    const int order = a.digits.compare(b.digits);  // a prefix is the smaller: trailing zeros
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}

// The decimal rounded to `count` significant digits, halves to even; a negative count rounds
// everything away.
Decimal rounded(const Decimal& d, int count) {
    if (count >= static_cast<int>(d.digits.size())) return d;
    if (count < 0) return {};
    const auto n = static_cast<std::size_t>(count);
    bool up = false;
    if (d.digits[n] > '5') {
        up = true;
    } else if (d.digits[n] == '5') {
        const bool beyondHalf = d.digits.find_first_not_of('0', n + 1) != std::string::npos;
        const bool odd = n > 0 && (d.digits[n - 1] - '0') % 2 == 1;
        up = beyondHalf || odd;
    }
    Decimal r{d.digits.substr(0, n), d.exponent};
    if (up) {
        std::size_t k = n;
        while (k > 0 && r.digits[k - 1] == '9') --k;
        if (k == 0) {
            r.digits = "1";
            ++r.exponent;
        } else {
            r.digits.resize(k);
            ++r.digits[k - 1];
        }
    }
    while (!r.digits.empty() && r.digits.back() == '0') r.digits.pop_back();
    if (r.digits.empty()) return {};
    return r;
}

// The digit of place `place` (1 = the first after the point, 0 the units, -1 the tens...).
char digitAt(const Decimal& d, int place) {
    const int index = d.exponent + place - 1;
    if (index < 0 || index >= static_cast<int>(d.digits.size())) return '0';
    return d.digits[static_cast<std::size_t>(index)];
}

std::string fixedText(const Decimal& d, int decimals) {
    std::string out;
    if (d.exponent <= 0 || d.digits.empty()) {
        out = "0";
    } else {
        for (int place = 1 - d.exponent; place <= 0; ++place) out += digitAt(d, place);
    }
    if (decimals > 0) {
        out += '.';
        for (int place = 1; place <= decimals; ++place) out += digitAt(d, place);
    }
    return out;
}

std::string exponentText(int exponent) {
    std::string out = exponent < 0 ? "e-" : "e+";
    const std::string digits = std::to_string(std::abs(exponent));
    if (digits.size() < 2) out += '0';
    return out + digits;
}

// d1.d2...d(1+decimals)e±XX; zero as 0.00...e+00.
std::string scientificText(const Decimal& d, int decimals) {
    std::string out(1, d.digits.empty() ? '0' : d.digits[0]);
    if (decimals > 0) {
        out += '.';
        for (int k = 1; k <= decimals; ++k) {
            out += static_cast<std::size_t>(k) < d.digits.size()
                       ? d.digits[static_cast<std::size_t>(k)]
                       : '0';
        }
    }
    return out + exponentText(d.digits.empty() ? 0 : d.exponent - 1);
}

// The shortest decimal that reads back to `magnitude`, the nearer of two such, ties to even: of
// those that lie between the midpoints to the neighbouring doubles, which read back to the
// neighbours' midpoints themselves when the mantissa is even.
Decimal shortestDecimal(double magnitude) {
    const Decimal exact = exactDecimal(magnitude);
    const BinaryValue b = binaryValue(magnitude);
    const bool even = b.mantissa % 2 == 0;
    const Decimal high = exactDecimal(2 * b.mantissa + 1, b.exponent - 1);
    // Below a power of two the neighbour is half as far.
    const bool powerOfTwo =
        b.mantissa == std::uint64_t{1} << (kMantissaBits - 1) && b.exponent > kMinExponent;
    const Decimal low = powerOfTwo ? exactDecimal(4 * b.mantissa - 1, b.exponent - 2)
                                   : exactDecimal(2 * b.mantissa - 1, b.exponent - 1);
    const auto readsBack = [&](const Decimal& candidate) {
        const int fromLow = compare(candidate, low), fromHigh = compare(candidate, high);
        return (fromLow > 0 || (even && fromLow == 0)) && (fromHigh < 0 || (even && fromHigh == 0));
    };
    for (int count = 1; count < static_cast<int>(exact.digits.size()); ++count) {
        // The decimals of `count` digits on either side of the value; only they can read back
        // to it, and the rounded one of them is the nearer.
        Decimal below{exact.digits.substr(0, static_cast<std::size_t>(count)), exact.exponent};
        Decimal above = rounded(Decimal{below.digits + "9", below.exponent}, count);
        while (!below.digits.empty() && below.digits.back() == '0') below.digits.pop_back();
        const bool belowReads = readsBack(below);
        const bool aboveReads = readsBack(above);
        if (belowReads && aboveReads) return rounded(exact, count);
        if (belowReads) return below;
        if (aboveReads) return above;
    }
    return exact;
}

std::to_chars_result written(char* first, char* last, bool negative, const std::string& text) {
    const std::size_t size = text.size() + (negative ? 1 : 0);
    if (static_cast<std::size_t>(last - first) < size) return {last, std::errc::value_too_large};
    if (negative) *first++ = '-';
    std::memcpy(first, text.data(), text.size());
    return {first + text.size(), std::errc()};
}

// "inf" or "nan" for what is not finite, with its sign; empty otherwise.
std::string notFinite(double value) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return "inf";
    return {};
}

}  // namespace

std::from_chars_result fromChars(const char* first, const char* last, double& value) {
    const char* at = first;
    const bool negative = at != last && *at == '-';
    if (negative) ++at;
    if (startsWith(at, last, "inf")) {
        at += startsWith(at, last, "infinity") ? 8 : 3;
        value = negative ? -std::numeric_limits<double>::infinity()
                         : std::numeric_limits<double>::infinity();
        return {at, std::errc()};
    }
    if (startsWith(at, last, "nan")) {
        at += 3;
        // "(chars)" of letters, digits and underscores belongs to it when it is closed.
        if (at != last && *at == '(') {
            const char* close = at + 1;
            while (close != last && (isDigit(*close) || *close == '_' ||
                                     (lower(*close) >= 'a' && lower(*close) <= 'z'))) {
                ++close;
            }
            if (close != last && *close == ')') at = close + 1;
        }
        value = negative ? -std::numeric_limits<double>::quiet_NaN()
                         : std::numeric_limits<double>::quiet_NaN();
        return {at, std::errc()};
    }
    std::string digits;      // significant digits, no leading zeros, at most kKeptDigits
    bool above = false;      // a nonzero digit beyond those kept
    long long exponent = 0;  // of the last digit kept
    int seen = 0;            // digits of the significand, zeros included
    bool point = false;
    for (; at != last; ++at) {
        if (isDigit(*at)) {
            ++seen;
            if (digits.empty() && *at == '0') {
                if (point) --exponent;
            } else if (digits.size() < kKeptDigits) {
                digits += *at;
                if (point) --exponent;
            } else {
                above = above || *at != '0';
                if (!point) ++exponent;
            }
        } else if (*at == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (seen == 0) return {first, std::errc::invalid_argument};
    if (at != last && (*at == 'e' || *at == 'E')) {
        const char* e = at + 1;
        bool negativeExponent = false;
        if (e != last && (*e == '+' || *e == '-')) negativeExponent = *e++ == '-';
        if (e != last && isDigit(*e)) {
            long long written = 0;
            for (; e != last && isDigit(*e); ++e) {
                written = std::min(written * 10 + (*e - '0'), 1'000'000'000LL);
            }
            exponent += negativeExponent ? -written : written;
            at = e;
        }
    }
    if (digits.empty()) {
        value = negative ? -0.0 : 0.0;
        return {at, std::errc()};
    }
    double result = 0;
    if (!nearestDouble(digits, exponent, above, result))
        return {at, std::errc::result_out_of_range};
    value = negative ? -result : result;
    return {at, std::errc()};
}

std::to_chars_result toChars(char* first, char* last, double value, std::chars_format format) {
    if (format != std::chars_format::fixed && format != std::chars_format::scientific) {
        return {last, std::errc::invalid_argument};
    }
    const bool negative = std::signbit(value);
    if (const std::string text = notFinite(value); !text.empty()) {
        return written(first, last, negative, text);
    }
    const double magnitude = std::fabs(value);
    const Decimal shortest = shortestDecimal(magnitude);
    if (format == std::chars_format::scientific) {
        return written(
            first, last, negative,
            scientificText(shortest, std::max(static_cast<int>(shortest.digits.size()), 1) - 1));
    }
    // A value with no fraction in its shortest digits is written whole: the exact integer has
    // as many characters and no difference from the value.
    const int size = static_cast<int>(shortest.digits.size());
    if (shortest.exponent >= size)
        return written(first, last, negative, fixedText(exactDecimal(magnitude), 0));
    return written(first, last, negative, fixedText(shortest, size - shortest.exponent));
}

std::to_chars_result toChars(char* first, char* last, double value, std::chars_format format,
                             int precision) {
    if (format != std::chars_format::fixed && format != std::chars_format::scientific &&
        format != std::chars_format::general) {
        return {last, std::errc::invalid_argument};
    }
    if (precision < 0) precision = 6;
    const bool negative = std::signbit(value);
    if (const std::string text = notFinite(value); !text.empty()) {
        return written(first, last, negative, text);
    }
    const Decimal exact = exactDecimal(std::fabs(value));
    if (format == std::chars_format::fixed) {
        return written(first, last, negative,
                       fixedText(rounded(exact, exact.exponent + precision), precision));
    }
    if (format == std::chars_format::scientific) {
        return written(first, last, negative,
                       scientificText(rounded(exact, precision + 1), precision));
    }
    // %g: the exponent X of the value rounded to P digits chooses fixed notation for
    // P > X >= -4, else scientific; trailing zeros go, and the point with them.
    const int p = precision == 0 ? 1 : precision;
    const Decimal r = rounded(exact, p);
    const int x = r.digits.empty() ? 0 : r.exponent - 1;
    std::string text = p > x && x >= -4 ? fixedText(r, p - 1 - x) : scientificText(r, p - 1);
    const std::size_t e = text.find('e');
    std::string mantissa = text.substr(0, e);
    const std::string tail = e == std::string::npos ? std::string() : text.substr(e);
    if (mantissa.find('.') != std::string::npos) {
        while (mantissa.back() == '0') mantissa.pop_back();
        if (mantissa.back() == '.') mantissa.pop_back();
    }
    return written(first, last, negative, mantissa + tail);
}

}  // namespace offdesign::exact
