/*
 * Evaluates a particle definition's ranges and lifetime curves, and repairs values the simulation
 * could not work with. ColorAt and SizeAt share one key lookup that relies on a key count of 1 to
 * kMaxKeys and on ascending times. Sanitize establishes both, so it has to run after a definition
 * is filled in and before its curves are read.
 */
#include "platform/particles/ParticleSystemDef.h"

#include <algorithm>

#include "platform/system/Log.h"
#include "platform/system/Random.h"

namespace gb {

namespace {

Color Lerp(const Color& a, const Color& b, float t) {
    return Color(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t);
}

// Piecewise-linear over up to three keys, held flat before the first and
// after the last.
template <class Key, class Value, class Mix>
Value Evaluate(const std::array<Key, ParticleSystemDef::kMaxKeys>& keys, int count, float t, Value Key::*field,
               Mix mix) {
    // A single key is constant, whatever its time.
    if (count <= 1 || t <= keys[0].time) return keys[0].*field;
    for (int i = 1; i < count; ++i) {
        if (t <= keys[i].time) {
            const float span = keys[i].time - keys[i - 1].time;
            // Size keys of 1 at time 0 and 0.4 at time 1 give u = 0.5 and a result of 0.7 at t =
            // 0.5. Two keys with the same time make a hard step: the earlier one counts at that
            // moment, the later one just after it.
            const float u = span > 0.0f ? (t - keys[i - 1].time) / span : 1.0f;
            return mix(keys[i - 1].*field, keys[i].*field, u);
        }
    }
    return keys[count - 1].*field;
}

}  // namespace

// Equal ends return without using the generator, so fixed values leave the random sequence where
// it was.
float ParticleRange::Pick(Random& random) const { return min == max ? min : random.Range(min, max); }

Color ParticleSystemDef::ColorAt(float t) const {
    return Evaluate(colorKeys, colorKeyCount, t, &ParticleColorKey::color, Lerp);
}

float ParticleSystemDef::SizeAt(float t) const {
    return Evaluate(sizeKeys, sizeKeyCount, t, &ParticleSizeKey::value,
                    [](float a, float b, float u) { return a + (b - a) * u; });
}

bool ParticleSystemDef::Sanitize() {
    bool clean = true;
    // Each condition is worked out just before its call, so later checks see the repairs of
    // earlier ones.
    auto fix = [&](bool bad, const char* what, auto&& repair) {
        if (!bad) return;
        Log::Warning("Particle preset ", name, ": ", what);
        repair();
        clean = false;
    };
    fix(maxParticles < 1 || maxParticles > kParticleLimit, "maxParticles out of range, clamped",
        [&] { maxParticles = std::clamp(maxParticles, 1, kParticleLimit); });
    // Comes before the looping check: a looping preset with duration -1 is first set to 0 and then
    // raised to 0.01, with a warning for each.
    fix(duration < 0.0f, "negative duration, set to 0", [&] { duration = 0.0f; });
    // A looping system with no duration would loop forever inside one frame.
    fix(looping && duration < 0.01f, "looping with no duration, set to 0.01 s", [&] { duration = 0.01f; });
    fix(rateOverTime < 0.0f, "negative rateOverTime, set to 0", [&] { rateOverTime = 0.0f; });
    // No system holds more than kParticleLimit, and a count past an int's
    // range would overflow its conversion; NaN fails every comparison.
    const float limit = static_cast<float>(kParticleLimit);
    fix(!(burstCount.min >= 0.0f && burstCount.min <= limit) || !(burstCount.max >= 0.0f && burstCount.max <= limit),
        "burstCount outside 0 to the particle limit, clamped", [&] {
            // NaN fails the comparison and becomes 0, as negative values do; 5000 becomes 4096.
            auto inside = [&](float v) { return v >= 0.0f ? std::min(v, limit) : 0.0f; };
            burstCount = ParticleRange(inside(burstCount.min), inside(burstCount.max));
        });
    // The negated test also catches NaN, which the check for negative rates lets through.
    fix(!(rateOverTime <= 1e6f), "rateOverTime too large, clamped", [&] { rateOverTime = 1e6f; });
    // Drawing divides age by lifetime, so a lifetime of 0 must not get through. Each end is raised
    // separately: [0, 0.3] becomes [0.01, 0.3].
    fix(startLifetime.min <= 0.0f || startLifetime.max <= 0.0f, "startLifetime must be positive, raised to 0.01 s",
        [&] {
            startLifetime = ParticleRange(std::max(0.01f, startLifetime.min), std::max(0.01f, startLifetime.max));
        });
    fix(drag < 0.0f, "negative drag, set to 0", [&] { drag = 0.0f; });
    fix(radius < 0.0f, "negative radius, set to 0", [&] { radius = 0.0f; });
    fix(aspect <= 0.0f, "aspect must be positive, set to 1", [&] { aspect = 1.0f; });
    // Both key counts must be repaired before the sort below, which uses them as the end of its
    // range.
    fix(colorKeyCount < 1 || colorKeyCount > kMaxKeys, "bad colour key count, set to 1",
        [&] { colorKeyCount = 1; });
    fix(sizeKeyCount < 1 || sizeKeyCount > kMaxKeys, "bad size key count, set to 1", [&] { sizeKeyCount = 1; });
    // The stable sort keeps keys of equal time in their given order, which decides the direction
    // of a hard step.
    auto sortKeys = [](auto& keys, int count) {
        std::stable_sort(keys.begin(), keys.begin() + count,
                         [](const auto& a, const auto& b) { return a.time < b.time; });
    };
    sortKeys(colorKeys, colorKeyCount);
    sortKeys(sizeKeys, sizeKeyCount);
    return clean;
}

}  // namespace gb
