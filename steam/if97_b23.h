#pragma once
// IF97 boundary between regions 2 and 3 (the B23 equation), 623.15 K <= T <= 863.15 K,
// 16.529 MPa <= p <= 100 MPa.

namespace steam::if97 {

double b23Pressure(double T);     // p [Pa] at T [K], Eq. 5
double b23Temperature(double p);  // T [K] at p [Pa], Eq. 6

}  // namespace steam::if97
