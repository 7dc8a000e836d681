#!/usr/bin/python3
"""Independent reference values for the off-design calculation tests.

Works the calculation out a second way: in Python, with the steam properties of Debian's
python3-iapws instead of the program's own library, straight from the method's formulas.
Prints, for the chosen example (3: a one-stage cylinder whose nozzle row chokes), the shown values (sheet units) of every stage column after
pass 1 and after pass 5.

    /usr/bin/python3 tests/reference/offdesign_reference.py 1
"""
import json
import math
import sys

from iapws import IAPWS97

PI = 3.14159265358979323846


def st(**kw):
    # iapws works in MPa, kJ/kg, kJ/(kg K)
    args = {}
    for k, v in kw.items():
        args[k] = v / 1e6 if k == "P" else v / 1000 if k in ("h", "s") else v
    return IAPWS97(**args)


def PHS(h, s):
    return st(h=h, s=s).P * 1e6


def HPS(p, s):
    return st(P=p, s=s).h * 1000


def SPH(p, h):
    return st(P=p, h=h).s * 1000


def VPH(p, h):
    return st(P=p, h=h).v


def XPH(p, h):
    x = st(P=p, h=h).x
    return 1.0 if abs(x) >= 1 else x


def KPH(p, h):
    s = st(P=p, h=h)
    if s.region != 4:
        return s.w ** 2 / (p * s.v)
    # wet steam: -dln p / dln v along the isentrope, central difference
    ent = s.s
    d = 1e-4
    lo, hi = st(P=p * (1 - d), s=ent * 1000), st(P=p * (1 + d), s=ent * 1000)
    return -(math.log(p * (1 + d)) - math.log(p * (1 - d))) / (math.log(hi.v) - math.log(lo.v))


def KINVIS(p, h):
    s = st(P=p, h=h)
    if s.region != 4:
        return s.nu
    x = s.x
    mu = 1 / (x / s.Vapor.mu + (1 - x) / s.Liquid.mu)
    return mu * s.v


def arccos(x):
    # The angle of a velocity triangle from the law of cosines; rounding may carry the argument
    # a hair beyond the unit interval.
    return math.acos(max(-1.0, min(1.0, x)))


def dry(x):
    return 1.0 if abs(x) >= 1 else x


def num(t):
    return float(t.replace(",", "."))


def example(n):
    if n == 3:
        # One stage whose nozzle row chokes: the last stage of example 1 with a smaller F1.
        flow = dict(Pk=0.034, n0=50, n=50, z=1, ik=2358.9, SumdH0=47.6, GG0=0.6)
        cols = [
            "64,8 0,974 0,958 1,025 1,02 346 525,5 0,00162 0,0315 1,6 2,53 2,55 1,5 3,52 1 153 950 20,9 35,8 10",
        ]
    elif n == 1:
        flow = dict(Pk=0.034, n0=50, n=50, z=6, ik=2358.9, SumdH0=47.6, GG0=0.6)
        cols = [
            "64,8 0,974 0,958 1,025 1,02 346 525,5 0,00162 0,0315 1,6 2,53 2,55 2,468 3,52 1 153 950 20,9 35,8 10",
            "67,1 0,974 0,958 1 1 333 373,5 0,00162 0,0128 1,6 2,22 2,225 1,173 1,573 1 101 625 16 21,1 10",
            "67,1 0,973 0,957 0,985 0,98 357,5 334,5 0,00162 0,0082 1,6 2,013 2,015 0,554 0,809 1 67 415 12,5 17,9 10",
            "72,2 0,973 0,956 0,98 0,965 369,5 311,5 0,00162 0,0073 1,6 1,885 1,885 0,342 0,489 1 46 285 12 16,8 10",
            "72,2 0,972 0,955 0,98 0,965 390 292 0,00162 0,0068 1,6 1,81 1,81 0,202 0,319 1 34 210 10 15,5 10",
            "234,9 0,972 0,955 0,98 0,965 318 275,5 0,00036 0,00474 1,19 1,56 1,56 0,524 0,683 1 60 370 17 22,1 10",
        ]
    else:
        flow = dict(Pk=1.4, n0=100, n=84.3, z=6, ik=2913.42, SumdH0=0.9, GG0=0.6)
        cols = [
            "20 0,975 0,94 0,979 0,96 357,6 270,3 0,000135 0,00212 0,6 0,722 0,727 0,0722 0,1058 1 36 127 15 21,4 10",
            "20 0,973 0,936 0,978 0,959 340,4 242,5 0,000135 0,00205 0,6 0,6966 0,7016 0,05511 0,08234 1 36 101,6 15 21,6 10",
            "20 0,971 0,933 0,977 0,957 340,5 232,3 0,000135 0,00198 0,6 0,6764 0,681 0,04232 0,06405 1 36 81 15 21,7 10",
            "20 0,969 0,952 0,976 0,957 344,5 226,1 0,000135 0,00191 0,6 0,6624 0,6662 0,03251 0,052 1 30 66,2 14,4 22,1 10",
            "20 0,967 0,951 0,975 0,956 348 223,3 0,000135 0,00185 0,6 0,6415 0,6539 0,02541 0,04145 1 30 53,9 14,2 22 10",
            "20 0,964 0,95 0,973 0,955 351,3 219,8 0,000135 0,00179 0,6 0,6504 0,645 0,02036 0,03403 1 30 45 14 21,9 10",
        ]
    names = "G0 Fi01 Psi0 Myu01 Myu02 c01 w02 Fdu Fpu dk d1 d2 F1 F2 e B2 l2 alfa1 beta2 s".split()
    stages = []
    for c in cols:
        d = dict(zip(names, map(num, c.split())))
        d["B2"] /= 1000
        d["l2"] /= 1000
        d["s"] /= 1000
        d["alfa1"] = d["alfa1"] * PI / 180
        d["beta2"] = d["beta2"] * PI / 180
        stages.append(d)
    return flow, stages


def arcsin(x):
    return math.atan(x / math.sqrt(1 - x * x))


def run(n):
    flow, stages = example(n)
    z = flow["z"]
    r = {k: 0.0 for k in "p2krit i2krit v2krit x2krit p1krit i1krit v1krit x1krit".split()}
    store = {}
    out = {}
    for k in range(1, 6):
        p2, iexit = flow["Pk"] * 1e5, flow["ik"] * 1000
        KPDol, dHvhs = 0.8, 1000.0
        n0, nn, GG0 = flow["n0"], flow["n"], flow["GG0"]
        for idx, d in enumerate(stages):
            j = 4 + idx
            G = d["G0"] * GG0
            r.update(p2=p2, iexit=iexit)
            while True:  # inlet
                while True:  # efficiency
                    eta = KPDol
                    u01 = PI * d["d1"] * n0
                    v02 = VPH(p2, iexit)
                    SumdH = flow["SumdH0"] * 1000
                    while True:  # loss
                        prevSum = SumdH
                        i2 = iexit - SumdH
                        v2 = VPH(p2, i2)
                        x2 = dry(XPH(p2, i2))
                        w2 = d["w02"] * GG0 * v2 / v02
                        while True:  # rotor
                            w2k = w2
                            dHp = (1 / d["Psi0"] ** 2 - 1) * w2k ** 2 / 2
                            i2t = i2 - dHp
                            s2, v2t, x2t, k2t = SPH(p2, i2t), VPH(p2, i2t), dry(XPH(p2, i2t)), KPH(p2, i2t)
                            M2 = G / (d["Myu02"] * d["F2"] * math.sqrt(k2t * p2 / v2t))
                            if M2 > 1:
                                p2k = p2 * math.exp(2 * k2t / (k2t + 1) * math.log(M2))
                                i2k = HPS(p2k, s2)
                                v2k, x2k = VPH(p2k, i2k), dry(XPH(p2k, i2k))
                                r.update(p2krit=p2k, i2krit=i2k, v2krit=v2k, x2krit=x2k)
                                i1torm = i2k + k2t * p2k * v2k / 2
                                w2t = math.sqrt(2 * (i1torm - i2t))
                                beta2eff = arcsin(math.sqrt(k2t * p2k * v2k) * math.sin(d["beta2"]) * v2t / (v2k * w2t))
                            else:
                                w2t = G * v2t / (d["Myu02"] * d["F2"])
                                beta2eff = d["beta2"]
                                i1torm = i2t + w2t ** 2 / 2
                            # nozzle
                            h0torm = 0.0
                            alfa1eff = d["alfa1"]
                            c1 = d["c01"] * d["Psi0"] * w2t / d["w02"]
                            u1 = u01 * nn / n0
                            while True:
                                prevH = h0torm
                                w1 = math.sqrt(c1 ** 2 + u1 ** 2 - 2 * c1 * u1 * math.cos(alfa1eff))
                                dHvhod = c1 ** 2 * (u1 / c1 - u01 / d["c01"]) ** 2
                                dHc = (1 / d["Fi01"] ** 2 - 1) * c1 ** 2 / 2
                                i1 = i1torm - w1 ** 2 / 2 + dHvhod
                                p1 = PHS(i1, s2)
                                i1t = i1 - dHc
                                s1, v1t, x1t, k1t = SPH(p1, i1t), VPH(p1, i1t), dry(XPH(p1, i1t)), KPH(p1, i1t)
                                if k1t <= 0:
                                    k1t = 1
                                M1 = G / (d["Myu01"] * d["F1"] * math.sqrt(k1t * p1 / v1t))
                                if M1 > 1:
                                    p1k = p1 * math.exp(2 * k1t / (k1t + 1) * math.log(M1))
                                    i1k = HPS(p1k, s1)
                                    v1k, x1k = VPH(p1k, i1k), dry(XPH(p1k, i1k))
                                    r.update(p1krit=p1k, i1krit=i1k, v1krit=v1k, x1krit=x1k)
                                    i0torm = i1k + k1t * p1k * v1k / 2
                                    c1t = math.sqrt(2 * (i0torm - i1t))
                                    alfa1eff = arcsin(math.sqrt(k1t * p1k * v1k) * math.sin(d["alfa1"]) * v1t / (v1k * c1t))
                                else:
                                    c1t = G * v1t / (d["Myu01"] * d["F1"])
                                    alfa1eff = d["alfa1"]
                                    i0torm = i1t + c1t ** 2 / 2
                                c1 = d["Fi01"] * c1t
                                beta1 = arccos((c1 ** 2 + w1 ** 2 - u1 ** 2) / (2 * c1 * w1)) + alfa1eff
                                h0torm = i0torm - i2t + dHc
                                if abs(prevH - h0torm) < 1:
                                    break
                            ro = (i1t - i2t + dHc) / h0torm
                            w2 = d["Psi0"] * w2t
                            if abs(w2k - w2) < 0.001:
                                break
                        u2 = PI * d["d2"] * nn
                        c2 = math.sqrt(w2 ** 2 + u2 ** 2 - 2 * w2 * u2 * math.cos(beta2eff))
                        alfa2 = arccos((c2 ** 2 + w2 ** 2 - u2 ** 2) / (2 * c2 * w2)) + beta2eff
                        store[j] = (c2, alfa2)
                        p0torm = PHS(i0torm, s1)
                        v0torm, x0torm = VPH(p0torm, i0torm), dry(XPH(p0torm, i0torm))
                        Cfikt = math.sqrt(2 * h0torm)
                        sr = u1 / Cfikt
                        p0est = PHS(i0torm - dHvhs, s1)
                        dHvl = ((0.8 + 0.035 * z * (0.5 - 0.094 * math.log(p0est))) * (1 - x0torm)
                                + 0.35 * (x0torm - x2)) * sr * 2 * h0torm
                        nu = KINVIS(p1, i1)
                        Re = PI * nn * d["dk"] ** 2 / (2 * nu)
                        dHtr = 0.025 * h0torm * (2 * d["s"] / d["dk"]) ** 0.1 / Re ** 0.2 * (d["dk"] ** 2 / d["F1"]) * sr ** 3
                        e = d["e"]
                        dHparc = 0.0 if e == 1 else h0torm * ((0.065 / math.sin(alfa1eff)) * (0.55 - 0.5 * e) / e * sr ** 3
                                                                + 0.25 * d["B2"] * d["l2"] / d["F1"] * sr * 2 * eta)
                        dHdu = h0torm * d["Fdu"] / (d["Myu01"] * d["F1"]) * eta
                        R = (d["d2"] / d["l2"]) / (d["d2"] / d["l2"] + 1)
                        dHpu = h0torm * (d["Fpu"] / d["F1"]) * math.sqrt((1 - R ** 2 * (1 - ro)) / (1 - ro)) * eta
                        dHvs = c2 ** 2 / 2 if j == 4 else c2 ** 2 / 2 * (1 - math.sin(alfa2) ** 2)
                        SumdH = dHvl + dHtr + dHparc + dHdu + dHpu + dHvs
                        if abs(prevSum - SumdH) < 1:
                            break
                    h0p = i1t - i2t + dHc
                    KPDol = (h0torm - dHc - dHp - dHvs) / h0torm
                    if abs(KPDol - eta) < 0.001:
                        break
                KPDoi = (h0torm - dHc - dHp - SumdH) / h0torm
                first = j == z + 3
                if k == 1:
                    dHvhs = 0.0 if first else 100 ** 2 / 2 * math.sin(PI / 2) ** 2
                else:
                    c2b, a2b = store.get(j + 1, (0.0, 0.0))
                    dHvhs = c2b ** 2 / 2 * math.sin(a2b) ** 2
                i0 = i0torm - dHvhs
                p0 = PHS(i0, s1)
                if abs(p0est - p0) < 1:
                    break
            v0, x0 = VPH(p0, i0), dry(XPH(p0, i0))
            h0 = h0torm - dHvhs
            h0c = i0 - i1t
            hi = i0 - iexit
            Pi = hi * G
            deg = 180 / PI
            shown = {
                "c1": c1, "alfa1": alfa1eff * deg, "w1": w1, "beta1": beta1 * deg, "u1": u1,
                "c2": c2, "alfa2": alfa2 * deg, "w2": w2, "beta2": beta2eff * deg, "u2": u2,
                "h0c": h0c / 1e3, "h0p": h0p / 1e3, "h0": h0 / 1e3, "dHc": dHc / 1e3,
                "dHp": dHp / 1e3, "dHvhs": dHvhs / 1e3, "dHvl": dHvl / 1e3, "dHtr": dHtr / 1e3,
                "dHparc": dHparc / 1e3, "dHdu": dHdu / 1e3, "dHpu": dHpu / 1e3, "dHvs": dHvs / 1e3,
                "hi": hi / 1e3, "KPDol": KPDol, "KPDoi": KPDoi, "Pi": Pi / 1e3,
                "M1": M1, "M2": M2, "p1": p1 / 1e5, "p0": p0 / 1e5, "i0": i0 / 1e3,
                "x2": x2, "k2t": k2t, "k1t": k1t, "p2krit": r["p2krit"] / 1e5,
                "p1krit": r["p1krit"] / 1e5,
            }
            out[f"pass{k}_column{j}"] = shown
            p2, iexit = p0, i0
    return out


if __name__ == "__main__":
    print(json.dumps(run(int(sys.argv[1])), indent=1))
