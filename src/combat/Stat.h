// A numeric statistic: a base value, a multiplier and a final value that
// subclasses compute. The readers and writers are virtual so stacking bonuses
// and percentage attributes can reinterpret them.
#pragma once

namespace gb {

class Stat {
public:
    Stat(float baseValue, float multiplier) : _baseValue(baseValue), _multiplier(multiplier) {}
    virtual ~Stat() = default;

    /// The computed value; a plain stat never computes it, so it stays 0.
    virtual float FinalValue() const { return _finalValue; }
    virtual float BaseValue() const { return _baseValue; }
    virtual void SetBaseValue(float value) { _baseValue = value; }
    /// A fraction: 0.1 means +10 %.
    virtual float Multiplier() const { return _multiplier; }
    virtual void SetMultiplier(float value) { _multiplier = value; }

protected:
    float _baseValue = 0.0f;
    float _multiplier = 0.0f;
    float _finalValue = 0.0f;
};

}  // namespace gb
