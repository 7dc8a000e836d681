#pragma once
// Terms of the IF97 polynomials and integer powers of their reduced variables.

#include <array>
#include <cstddef>
#include <experimental/simd>
#include <utility>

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
    explicit Powers(double x) {
        values_[-Lo] = 1.0;
        if constexpr (Hi >= 1) fill<1>(x, std::make_integer_sequence<int, Hi>());
        if constexpr (Lo <= -1) fill<-1>(1.0 / x, std::make_integer_sequence<int, -Lo>());
    }
    double operator[](int k) const { return values_[k - Lo]; }

  private:
    // Powers of base = x^Unit, Unit = +1 or -1, for the exponents Unit (K + 1), K = 0, 1, ...,
    // unrolled at compile time: the exponents are constants, the products independent enough to
    // overlap.
    template <int Unit, int... K>
    void fill(double base, std::integer_sequence<int, K...>) {
        at<Unit>() = base;
        ((at<Unit*(K + 1)>() = at<Unit*(K + 1) / 2>() * at<Unit*(K + 1) - Unit*(K + 1) / 2>()),
         ...);
    }
    template <int E>
    double& at() {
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

// Four sums at once: the weighted sums of a row go together through the vector unit.
using Lanes = std::experimental::fixed_size_simd<double, 4>;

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
    alignas(Lanes) std::array<std::array<double, 4>, N> n{};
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

// Sum over the terms of lanes(k) times power(k), lane by lane in term order.
template <std::size_t N, typename Power>
Lanes sumLanes(const std::array<std::array<double, 4>, N>& lanes, std::size_t first,
               std::size_t end, Power power) {
    Lanes sum = 0;
    for (std::size_t k = first; k < end; ++k) {
        sum += Lanes(lanes[k].data(), std::experimental::vector_aligned) * power(k);
    }
    return sum;
}

// All seven sums of TermSums.
template <std::size_t N, std::size_t Rows, typename XPowers, typename YPowers>
TermSums sumTerms(const RowTable<N, Rows>& table, const XPowers& xp, const YPowers& yp) {
    Lanes plain = 0;  // sum, j, jj, jjj
    double i = 0, ii = 0, ij = 0;
    std::size_t first = 0;
    for (const auto& row : table.rows) {
        Lanes lanes =
            sumLanes(table.n, first, row.end, [&](std::size_t k) { return yp[table.j[k]]; });
        first = row.end;
        lanes *= xp[row.i];
        plain += lanes;
        i += row.i1 * lanes[0];
        ii += row.i2 * lanes[0];
        ij += row.i1 * lanes[1];
    }
    return {plain[0], i, ii, plain[1], plain[2], plain[3], ij};
}

// The j-weighted sum alone (the enthalpy's), the same bits as sumTerms(...).j: its lane takes the
// same products in the same order.
template <std::size_t N, std::size_t Rows, typename XPowers, typename YPowers>
double sumTermsJ(const RowTable<N, Rows>& table, const XPowers& xp, const YPowers& yp) {
    double j = 0;
    std::size_t k = 0;
    for (const auto& row : table.rows) {
        double lane = 0;
        for (; k < row.end; ++k) lane += table.n[k][1] * yp[table.j[k]];
        j += xp[row.i] * lane;
    }
    return j;
}

}  // namespace steam::if97
