// A small deterministic random source for the host simulations: the same seed
// gives the same run on every platform and standard library.
#ifndef HOST_SIM_RANDOM_H
#define HOST_SIM_RANDOM_H

#include <cmath>
#include <cstdint>

class SimRandom {
public:
    explicit SimRandom(uint64_t seed) : state_(seed) {}

    // splitmix64: small, fast and fully specified.
    uint64_t Next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    // Uniform in [0, 1).
    double Uniform() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }

    double Uniform(double low, double high) { return low + (high - low) * Uniform(); }

    bool Chance(double probability) { return Uniform() < probability; }

    // Standard normal (Box-Muller; the second value is dropped to keep the
    // sequence a plain function of the draw count).
    double Normal() {
        const double u1 = 1.0 - Uniform();  // (0, 1]: the logarithm stays finite
        const double u2 = Uniform();
        return std::sqrt(-2.0 * std::log(u1)) * std::cos(6.283185307179586 * u2);
    }

private:
    uint64_t state_;
};

#endif
