#pragma once
// Terms of the IF97 polynomials and integer powers of their reduced variables.

#include <array>
#include <cstddef>
#include <utility>
#if __has_include(<experimental/simd>)
#include <experimental/simd>
#endif

namespace steam::if97 {

// One term n * x^i * y^j of a double sum; the tables carry the numbers of the release.
struct Term {
    int i;
    int j;
    double n;
};

// One term n * x^i of a single sum.
struct PowerTerm {
    int i;
    double n;
};

// x^k for k in [Lo, Hi]: the tables use every exponent in a short range, so one multiplication
// per exponent is cheaper than a pow() per term. Each power is the product of two of half its
// exponent, x^k = x^(k/2) x^(k - k/2): the chain of dependent multiplications grows with
// log2(Hi), not with Hi, and so does the rounding error. x must not be zero when Lo < 0.
template <int Lo, int Hi>
class Powers {
  public:
    constexpr explicit Powers(double x) {
        values_[-Lo] = 1.0;
        if constexpr (Hi >= 1) fill<1>(x, std::make_integer_sequence<int, Hi>());
        if constexpr (Lo <= -1) fill<-1>(1.0 / x, std::make_integer_sequence<int, -Lo>());
    }
    double operator[](int k) const { return values_[k - Lo]; }
    template <int E>
    constexpr double at() const {
        static_assert(E >= Lo && E <= Hi);
        return values_[E - Lo];
    }

  private:
    // Powers of base = x^Unit, Unit = +1 or -1, for the exponents Unit (K + 1), K = 0, 1, ...,
    // unrolled at compile time: the exponents are constants, the products independent enough to
    // overlap.
    template <int Unit, int... K>
    constexpr void fill(double base, std::integer_sequence<int, K...>) {
        slot<Unit>() = base;
        ((slot<Unit*(K + 1)>() =
              slot<Unit*(K + 1) / 2>() * slot<Unit*(K + 1) - Unit*(K + 1) / 2>()),
         ...);
    }
    template <int E>
    constexpr double& slot() {
        return values_[E - Lo];
    }

    std::array<double, Hi - Lo + 1> values_{};
};

// The double sum of n x^i y^j and the sums weighted by its exponents, from which the regions
// take their derivatives (i * term is x d/dx of the term, j (j - 1) * term is y^2 d2/dy2, ...).
struct TermSums {
    double sum = 0;
    double i = 0, ii = 0;           // weights i, i (i - 1)
    double j = 0, jj = 0, jjj = 0;  // weights j, j (j - 1), j (j - 1) (j - 2)
    double ij = 0;                  // weight i j
};

// Two sums at once through the vector unit; the four weighted sums of a row take two of them.
#if defined(__cpp_lib_experimental_parallel_simd)
using LanePair = std::experimental::simd<double, std::experimental::simd_abi::deduce_t<double, 2>>;
inline constexpr auto kAlignedLoad = std::experimental::vector_aligned;
#else
// Where the standard library has no simd (libc++, and so WebAssembly), two lanes in plain code:
// the same products and sums lane by lane, so the same bits.
struct AlignedLoad {};
inline constexpr AlignedLoad kAlignedLoad{};

class LanePair {
  public:
    LanePair(double both) : lanes_{both, both} {}
    LanePair(const double* two, AlignedLoad) : lanes_{two[0], two[1]} {}
    LanePair& operator+=(const LanePair& other) {
        lanes_[0] += other.lanes_[0];
        lanes_[1] += other.lanes_[1];
        return *this;
    }
    LanePair& operator*=(double factor) {
        lanes_[0] *= factor;
        lanes_[1] *= factor;
        return *this;
    }
    friend LanePair operator*(LanePair lanes, double factor) { return lanes *= factor; }
    double operator[](std::size_t lane) const { return lanes_[lane]; }

  private:
    std::array<double, 2> lanes_;
};
#endif

// A table of terms in rows of equal i, as the release orders them, each term's coefficient
// multiplied out with its weights in j: the double sum becomes sum_i x^i P_i(y), where each row
// P_i and its weighted sums need one product and one addition of four lanes per term instead of
// seven weighted products of the whole term.
template <std::size_t N, std::size_t Rows>
struct RowTable {
    struct Row {
        int i;
        double i1, i2;    // the row's weights i and i (i - 1)
        std::size_t end;  // one past its last term
    };
    std::array<Row, Rows> rows{};
    std::array<int, N> j{};
    // n, n j, n j (j - 1), n j (j - 1) (j - 2): the lanes of TermSums' sum, j, jj and jjj.
    alignas(LanePair) std::array<std::array<double, 4>, N> n{};
};

template <std::size_t N>
constexpr std::size_t rowCount(const Term (&terms)[N]) {
    std::size_t rows = 0;
    for (std::size_t k = 0; k < N; ++k) rows += k == 0 || terms[k].i != terms[k - 1].i;
    return rows;
}

// The table's terms must come in rows of equal i (every IF97 table does).
template <std::size_t Rows, std::size_t N>
constexpr RowTable<N, Rows> rowTable(const Term (&terms)[N]) {
    RowTable<N, Rows> table{};
    std::size_t row = 0;
    for (std::size_t k = 0; k < N; ++k) {
        const Term& t = terms[k];
        if (k > 0 && t.i != terms[k - 1].i) ++row;
        const double i = t.i;
        const double j = t.j;
        table.rows[row] = {t.i, i, i * (i - 1), k + 1};
        table.j[k] = t.j;
        table.n[k] = {t.n, t.n * j, t.n * j * (j - 1), t.n * j * (j - 1) * (j - 2)};
    }
    return table;
}

// A table of the release in rows of equal i, as a constant of the program: rowsOf<kTable>.
template <const auto& Terms>
inline constexpr auto rowsOf = rowTable<rowCount(Terms)>(Terms);

// A single sum n y^j as a table of one row (i = 0).
template <std::size_t N>
constexpr RowTable<N, 1> rowTable(const PowerTerm (&terms)[N]) {
    Term asTerms[N] = {};
    for (std::size_t k = 0; k < N; ++k) asTerms[k] = {0, terms[k].i, terms[k].n};
    return rowTable<1>(asTerms);
}

// The sums of the terms are unrolled at compile time, so that the exponents and coefficients are
// constants of the code: a table is a template argument, Table.
namespace unrolled {

template <const auto& Table, std::size_t Row>
constexpr std::size_t firstOf() {
    return Row == 0 ? 0 : Table.rows[Row - 1].end;
}

// The weighted sums of one row's terms in term order: lanes (sum, j) and (jj, jjj).
struct RowSums {
    LanePair low = 0, high = 0;
};

template <const auto& Table, std::size_t Row, typename YPowers, std::size_t... K>
RowSums rowSums(const YPowers& yp, std::index_sequence<K...>) {
    constexpr std::size_t first = firstOf<Table, Row>();
    RowSums sums;
    ((sums.low +=
      LanePair(Table.n[first + K].data(), kAlignedLoad) * yp.template at<Table.j[first + K]>(),
      sums.high +=
      LanePair(Table.n[first + K].data() + 2, kAlignedLoad) * yp.template at<Table.j[first + K]>()),
     ...);
    return sums;
}

// Calls add(row, sums) for every row with the row's weighted sums times x^i, in row order.
template <const auto& Table, typename XPowers, typename YPowers, typename Add, std::size_t... R>
void forEachRow(const XPowers& xp, const YPowers& yp, Add add, std::index_sequence<R...>) {
    const auto one = [&](auto row) {
        constexpr std::size_t r = decltype(row)::value;
        constexpr auto terms = std::make_index_sequence<Table.rows[r].end - firstOf<Table, r>()>();
        RowSums sums = rowSums<Table, r>(yp, terms);
        const double xi = xp.template at<Table.rows[r].i>();
        sums.low *= xi;
        sums.high *= xi;
        add(Table.rows[r], sums);
    };
    (one(std::integral_constant<std::size_t, R>()), ...);
}

template <const auto& Table, std::size_t Lane, std::size_t Row, typename YPowers, std::size_t... K>
double rowSumOfLane(const YPowers& yp, std::index_sequence<K...>) {
    constexpr std::size_t first = firstOf<Table, Row>();
    double lane = 0;
    ((lane += Table.n[first + K][Lane] * yp.template at<Table.j[first + K]>()), ...);
    return lane;
}

template <const auto& Table, std::size_t Lane, typename XPowers, typename YPowers, std::size_t... R>
double sumOfLane(const XPowers& xp, const YPowers& yp, std::index_sequence<R...>) {
    double sum = 0;
    const auto one = [&](auto row) {
        constexpr std::size_t r = decltype(row)::value;
        constexpr auto terms = std::make_index_sequence<Table.rows[r].end - firstOf<Table, r>()>();
        sum += xp.template at<Table.rows[r].i>() * rowSumOfLane<Table, Lane, r>(yp, terms);
    };
    (one(std::integral_constant<std::size_t, R>()), ...);
    return sum;
}

}  // namespace unrolled

// All seven sums of TermSums over Table.
template <const auto& Table, typename XPowers, typename YPowers>
TermSums sumTerms(const XPowers& xp, const YPowers& yp) {
    LanePair low = 0, high = 0;  // sum, j; jj, jjj
    double i = 0, ii = 0, ij = 0;
    unrolled::forEachRow<Table>(
        xp, yp,
        [&](const auto& row, const unrolled::RowSums& sums) {
            low += sums.low;
            high += sums.high;
            i += row.i1 * sums.low[0];
            ii += row.i2 * sums.low[0];
            ij += row.i1 * sums.low[1];
        },
        std::make_index_sequence<Table.rows.size()>());
    return {low[0], i, ii, low[1], high[0], high[1], ij};
}

// The sums weighted in j alone (sum, j, jj, jjj; the others 0), the same bits as
// sumTerms<Table>(...): the lanes take the same products in the same order.
template <const auto& Table, typename XPowers, typename YPowers>
TermSums sumTermsInJ(const XPowers& xp, const YPowers& yp) {
    LanePair low = 0, high = 0;
    unrolled::forEachRow<Table>(
        xp, yp,
        [&](const auto&, const unrolled::RowSums& sums) {
            low += sums.low;
            high += sums.high;
        },
        std::make_index_sequence<Table.rows.size()>());
    TermSums s;
    s.sum = low[0];
    s.j = low[1];
    s.jj = high[0];
    s.jjj = high[1];
    return s;
}

// The plain double sum alone, sum_i x^i P_i(y), as the backward equations need it.
template <const auto& Table, typename XPowers, typename YPowers>
double sumOfTerms(const XPowers& xp, const YPowers& yp) {
    return unrolled::sumOfLane<Table, 0>(xp, yp, std::make_index_sequence<Table.rows.size()>());
}

// The j-weighted sum alone (the enthalpy's), the same bits as sumTerms<Table>(...).j.
template <const auto& Table, typename XPowers, typename YPowers>
double sumTermsJ(const XPowers& xp, const YPowers& yp) {
    return unrolled::sumOfLane<Table, 1>(xp, yp, std::make_index_sequence<Table.rows.size()>());
}

}  // namespace steam::if97
