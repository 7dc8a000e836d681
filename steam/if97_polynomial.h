#pragma once
// Terms of the IF97 polynomials and integer powers of their reduced variables.

#include <array>
#include <cstddef>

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

// x^k for k in [Lo, Hi], built by repeated multiplication: the tables use every exponent in a
// short range, so one multiplication per exponent is cheaper than a pow() per term.
// x must not be zero when Lo < 0.
template <int Lo, int Hi>
class Powers {
  public:
    explicit Powers(double x) {
        values_[-Lo] = 1.0;
        for (int k = 1; k <= Hi; ++k) values_[k - Lo] = values_[k - 1 - Lo] * x;
        if constexpr (Lo < 0) {
            const double inverse = 1.0 / x;
            for (int k = -1; k >= Lo; --k) values_[k - Lo] = values_[k + 1 - Lo] * inverse;
        }
    }
    double operator[](int k) const { return values_[k - Lo]; }

  private:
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

template <std::size_t N, typename XPowers, typename YPowers>
TermSums sumTerms(const Term (&terms)[N], const XPowers& xp, const YPowers& yp) {
    TermSums s;
    for (const Term& t : terms) {
        const double term = t.n * xp[t.i] * yp[t.j];
        s.sum += term;
        s.i += t.i * term;
        s.ii += t.i * (t.i - 1) * term;
        s.j += t.j * term;
        s.jj += t.j * (t.j - 1) * term;
        s.jjj += t.j * (t.j - 1) * (t.j - 2) * term;
        s.ij += t.i * t.j * term;
    }
    return s;
}

}  // namespace steam::if97
