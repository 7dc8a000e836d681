#pragma once
// Terms of the IF97 polynomials and integer powers of their reduced variables.

#include <array>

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

}  // namespace steam::if97
