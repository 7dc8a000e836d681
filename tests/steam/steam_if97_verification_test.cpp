// The computer-program verification tables of the IAPWS releases: IAPWS-IF97 (R7-97(2012)) for
// the basic and backward equations, SR2 for p(h, s), SR4 for Tsat(h, s), R12-08 for the viscosity
// (mu2 = 1). Each value must agree to the nine significant digits the tables print.
#include <gtest/gtest.h>

#include <cmath>

#include "steam/if97_b23.h"
#include "steam/if97_backward.h"
#include "steam/if97_region1.h"
#include "steam/if97_region2.h"
#include "steam/if97_region3.h"
#include "steam/if97_region4.h"
#include "steam/viscosity.h"

namespace {

using namespace steam;

// Half a unit in the ninth significant digit, plus a little for the rounding of the table.
constexpr double kTableDigits = 6e-9;

// The tolerance is relative. For 0.100215168e-2 it is about 6.0e-12, where half a unit of the
// ninth digit is 5e-12. For 0.971180894e-3 it is 5.8e-12, nearly six units, so values with a high
// leading digit are held less tightly. An expected value of zero would demand exact equality.
void expectDigits(double expected, double actual, const char* what) {
    EXPECT_NEAR(actual, expected, kTableDigits * std::fabs(expected)) << what;
}

// Cases are filled by position, so the members must stay in the order of the table columns. The
// units are the table's, while the functions under test work in Pa, J/kg and J/(kg K); callers and
// expectPoint convert.
struct GibbsCase {
    double T;   // K
    double p;   // MPa
    double v;   // m3/kg
    double h;   // kJ/kg
    double u;   // kJ/kg
    double s;   // kJ/(kg K)
    double cp;  // kJ/(kg K)
    double w;   // m/s
};

void expectPoint(const GibbsCase& c, const if97::Point& point) {
    expectDigits(c.v, point.v, "v");
    expectDigits(c.h, point.h / 1e3, "h");
    // Internal energy is derived as u = h - p v, which also ties the point's own p to its v and h.
    // At 300 K and 3 MPa: 115331.273 - 3e6 * 0.00100215168 = 112324.818 J/kg, the table's
    // 0.112324818e3 kJ/kg.
    expectDigits(c.u, (point.h - point.p * point.v) / 1e3, "u");
    expectDigits(c.s, point.s / 1e3, "s");
    expectDigits(c.cp, point.cp / 1e3, "cp");
    expectDigits(c.w, point.w, "w");
}

TEST(If97Region1, Table5) {
    const GibbsCase cases[] = {
        {300, 3, 0.100215168e-2, 0.115331273e3, 0.112324818e3, 0.392294792, 0.417301218e1,
         0.150773921e4},
        {300, 80, 0.971180894e-3, 0.184142828e3, 0.106448356e3, 0.368563852, 0.401008987e1,
         0.163469054e4},
        {500, 3, 0.120241800e-2, 0.975542239e3, 0.971934985e3, 0.258041912e1, 0.465580682e1,
         0.124071337e4},
    };
    for (const GibbsCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "T=" << c.T << " p=" << c.p);
        // The table lists T before p, but region1 takes the pressure first. Both are doubles, so
        // swapped arguments would still compile.
        expectPoint(c, if97::region1(c.p * 1e6, c.T));
    }
}

TEST(If97Region2, Table15) {
    const GibbsCase cases[] = {
        {300, 0.0035, 0.394913866e2, 0.254991145e4, 0.241169160e4, 0.852238967e1, 0.191300162e1,
         0.427920172e3},
        {700, 0.0035, 0.923015898e2, 0.333568375e4, 0.301262819e4, 0.101749996e2, 0.208141274e1,
         0.644289068e3},
        {700, 30, 0.542946619e-2, 0.263149474e4, 0.246861076e4, 0.517540298e1, 0.103505092e2,
         0.480386523e3},
    };
    for (const GibbsCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "T=" << c.T << " p=" << c.p);
        expectPoint(c, if97::region2(c.p * 1e6, c.T));
    }
}

TEST(If97Region3, Table33) {
    // Region 3 is computed from density and temperature, so here the pressure is a result to be
    // checked and not an input; GibbsCase, with p given and v expected, does not fit.
    struct Case {
        double rho, T, p, h, u, s, cp, w;
    };
    const Case cases[] = {
        {500, 650, 0.255837018e2, 0.186343019e4, 0.181226279e4, 0.405427273e1, 0.138935717e2,
         0.502005554e3},
        {200, 650, 0.222930643e2, 0.237512401e4, 0.226365868e4, 0.485438792e1, 0.446579342e2,
         0.383444594e3},
        {500, 750, 0.783095639e2, 0.225868845e4, 0.210206932e4, 0.446971906e1, 0.634165359e1,
         0.760696041e3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "rho=" << c.rho << " T=" << c.T);
        const if97::Point point = if97::region3(c.rho, c.T).point;
        expectDigits(c.p, point.p / 1e6, "p");
        expectDigits(c.h, point.h / 1e3, "h");
        // With v = 1/500 the first case gives 1863430.19 - 25583701.8 / 500 = 1812262.79 J/kg, the
        // tabulated u.
        expectDigits(c.u, (point.h - point.p * point.v) / 1e3, "u");
        expectDigits(c.s, point.s / 1e3, "s");
        expectDigits(c.cp, point.cp / 1e3, "cp");
        expectDigits(c.w, point.w, "w");
    }
}

TEST(If97Region3, DensityInvertsThePressureOnBothBranches) {
    for (const double rho : {500.0, 200.0}) {
        // A round trip: the pressure computed from rho goes back through the density solver, which
        // must return the same rho to a relative 1e-10, or 5e-8 kg/m3 at 500.
        const double p = if97::region3(rho, 650).point.p;
        // 322 kg/m3 is the critical density, so 500 asks for the liquid branch and 200 for the
        // vapour branch.
        const if97::Branch branch = rho > 322 ? if97::Branch::Liquid : if97::Branch::Vapour;
        EXPECT_NEAR(if97::region3Density(p, 650, branch), rho, 1e-10 * rho);
    }
}

TEST(If97Region4, Tables35And36) {
    const struct {
        double T, p;  // K, MPa
    } pressures[] = {{300, 0.353658941e-2}, {500, 0.263889776e1}, {600, 0.123443146e2}};
    for (const auto& c : pressures) {
        expectDigits(c.p, if97::saturationPressure(c.T) / 1e6, "psat");
    }
    // The members are in the opposite order to the struct above: the known quantity comes first,
    // here p in MPa, then the expected T.
    const struct {
        double p, T;  // MPa, K
    } temperatures[] = {{0.1, 0.372755919e3}, {1, 0.453035632e3}, {10, 0.584149488e3}};
    for (const auto& c : temperatures) {
        expectDigits(c.T, if97::saturationTemperature(c.p * 1e6), "Tsat");
    }
}

TEST(If97B23, CheckPoint) {
    // One point of the border line is checked in both directions: 623.15 K gives 16.5291643 MPa,
    // and that pressure gives the temperature back.
    expectDigits(0.165291643e2, if97::b23Pressure(623.15) / 1e6, "p");
    expectDigits(0.623150000e3, if97::b23Temperature(0.165291643e8), "T");
}

// The meaning of a and b changes with the table: p and h, p and s, or h and s, in MPa, kJ/kg and
// kJ/(kg K). The expected value is a temperature in K or a pressure in MPa.
struct BackwardCase {
    double a, b, expected;
};

TEST(If97Backward, Region1Tables7And9) {
    const BackwardCase ph[] = {
        {3, 500, 0.391798509e3}, {80, 500, 0.378108626e3}, {80, 1500, 0.611041229e3}};
    // The backward equations approximate the inverse of the basic ones, and the table prints their
    // own results. At 391.8 K the tolerance is about 2.4e-6 K, so a temperature refined against
    // the basic equation would in general miss it.
    for (const auto& c : ph)
        expectDigits(c.expected, if97::region1TemperaturePH(c.a * 1e6, c.b * 1e3), "T(p,h)");
    const BackwardCase ps[] = {
        {3, 0.5, 0.307842258e3}, {80, 0.5, 0.309979785e3}, {80, 3, 0.565899909e3}};
    for (const auto& c : ps)
        expectDigits(c.expected, if97::region1TemperaturePS(c.a * 1e6, c.b * 1e3), "T(p,s)");
}

TEST(If97Backward, Region2Tables24And29) {
    // Region 2 is divided into three subregions with separate coefficients, and the nine cases
    // give three to each, one subregion per source row. Dropping a row would leave a whole
    // coefficient set unchecked.
    const BackwardCase ph[] = {
        {0.001, 3000, 0.534433241e3}, {3, 3000, 0.575373370e3},  {3, 4000, 0.101077577e4},
        {5, 3500, 0.801299102e3},     {5, 4000, 0.101531583e4},  {25, 3500, 0.875279054e3},
        {40, 2700, 0.743056411e3},    {60, 2700, 0.791137067e3}, {60, 3200, 0.882756860e3}};
    for (const auto& c : ph) {
        SCOPED_TRACE(testing::Message() << "p=" << c.a << " h=" << c.b);
        expectDigits(c.expected, if97::region2TemperaturePH(c.a * 1e6, c.b * 1e3), "T(p,h)");
    }
    const BackwardCase ps[] = {
        {0.1, 7.5, 0.399517097e3}, {0.1, 8, 0.514127081e3},   {2.5, 8, 0.103984917e4},
        {8, 6, 0.600484040e3},     {8, 7.5, 0.106495556e4},   {90, 6, 0.103801126e4},
        {20, 5.75, 0.697992849e3}, {80, 5.25, 0.854011484e3}, {80, 5.75, 0.949017998e3}};
    for (const auto& c : ps) {
        SCOPED_TRACE(testing::Message() << "p=" << c.a << " s=" << c.b);
        expectDigits(c.expected, if97::region2TemperaturePS(c.a * 1e6, c.b * 1e3), "T(p,s)");
    }
}

TEST(If97Backward, PressureFromEnthalpyAndEntropySR2) {
    // The first case is close to the zero of both scales: h is 1 J/kg, s is 0 and p about 980 Pa.
    // As the tolerance is relative, the pressure must still match to about 6e-6 Pa.
    const BackwardCase region1[] = {
        {0.001, 0, 0.9800980612e-3}, {90, 0, 0.9192954727e2}, {1500, 3.4, 0.5868294423e2}};
    for (const auto& c : region1) {
        SCOPED_TRACE(testing::Message() << "h=" << c.a << " s=" << c.b);
        expectDigits(c.expected, if97::region1PressureHS(c.a * 1e3, c.b * 1e3) / 1e6, "p");
    }
    const BackwardCase region2[] = {
        {2800, 6.5, 1.371012767},   {2800, 9.5, 1.879743844e-3}, {4100, 9.5, 1.024788997e-1},
        {2800, 6, 4.793911442},     {3600, 6, 8.395519209e1},    {3600, 7, 7.527161441},
        {2800, 5.1, 9.439202060e1}, {2800, 5.8, 8.414574124},    {3400, 5.8, 8.376903879e1}};
    for (const auto& c : region2) {
        SCOPED_TRACE(testing::Message() << "h=" << c.a << " s=" << c.b);
        expectDigits(c.expected, if97::region2PressureHS(c.a * 1e3, c.b * 1e3) / 1e6, "p");
    }
}

TEST(If97Backward, SaturationTemperatureFromEnthalpyAndEntropySR4) {
    const BackwardCase cases[] = {
        {1800, 5.3, 3.468475498e2}, {2400, 6.0, 4.251373305e2}, {2500, 5.5, 5.225579013e2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "h=" << c.a << " s=" << c.b);
        // Only h and s are scaled here; the result is a temperature in K and is compared as it
        // comes.
        expectDigits(c.expected, if97::saturationTemperatureHS(c.a * 1e3, c.b * 1e3), "Tsat");
    }
}

// The wet-steam iteration of the (h, s) inversion converges quadratically only with the exact
// slope of Eq. 31: compare with a Richardson-extrapolated central difference. The temperature
// that comes with it is Eq. 31's own, to the bit.
TEST(If97Region4, SaturationTemperatureSlopeIsTheDerivativeOfEq31) {
    // The pressures run from just above the triple point to just below the critical point. The
    // widest step below is 2e-4 of p, so the samples reach from 699.86 Pa to 22.0044 MPa and stay
    // on the saturation line at both ends.
    for (const double p : {700.0, 1e4, 1e5, 1e6, 1e7, 16.5e6, 22e6}) {
        SCOPED_TRACE(testing::Message() << "p=" << p);
        // d is a relative step, so the two arguments lie 2 d p apart. At p = 1e5 and d = 1e-4 they
        // are 100010 and 99990 Pa, and the divisor is 20 Pa.
        const auto difference = [p](double d) {
            return (if97::saturationTemperature(p * (1 + d)) -
                    if97::saturationTemperature(p * (1 - d))) /
                   (2 * d * p);
        };
        // The leading error of a central difference grows with the square of the step. If it is e
        // at 1e-4 it is 4e at 2e-4, and 4 * e - 4e cancels it; dividing by 3 restores the weight
        // of the slope.
        const double expected = (4 * difference(1e-4) - difference(2e-4)) / 3;
        const if97::SaturationTemperature line = if97::saturationTemperatureWithSlope(p);
        EXPECT_NEAR(line.dTdp, expected, 1e-8 * expected);
        // Exact equality is intended: both functions must evaluate the temperature in the same
        // way, so a rearranged formula in one of them fails here even if it is just as accurate.
        EXPECT_EQ(line.T, if97::saturationTemperature(p));
    }
}

TEST(Viscosity, R1208Table4WithoutCriticalEnhancement) {
    // Cases list T before rho, but viscosity takes rho first.
    const struct {
        double T, rho, mu;  // K, kg/m3, micro Pa s
    } cases[] = {{298.15, 998, 889.735100}, {298.15, 1200, 1437.649467}, {373.15, 1000, 307.883622},
                 {433.15, 1, 14.538324},    {433.15, 1000, 217.685358},  {873.15, 1, 32.619287},
                 {873.15, 100, 35.802262},  {873.15, 600, 77.430195},    {1173.15, 1, 44.217245},
                 {1173.15, 100, 47.640433}, {1173.15, 400, 64.154608}};
    // The tolerance is absolute here, 6e-7 micro Pa s, just over half a unit of the last printed
    // decimal. For 1437.649467 that is far stricter than expectDigits, which would allow 8.6e-6.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "T=" << c.T << " rho=" << c.rho);
        // The table prints six decimals of micro Pa s.
        EXPECT_NEAR(viscosity(c.rho, c.T) * 1e6, c.mu, 6e-7);
    }
}

}  // namespace
