/*
 * Builds the alarm's beep once and keeps it: 16-bit mono samples at kAlarmToneRate of a half-scale
 * 880 Hz sine, 400 ms long. Each end has a linear 15 ms fade. AlarmTone makes the buffer on its
 * first call through a function-local static and returns that same buffer on every later call.
 */
#include "app/alarm_tone.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace dunel {

namespace {

constexpr double kPitchHz = 880;
constexpr int kLengthMs = 400;
constexpr int kFadeMs = 15;      // in and out, so that it starts and stops without a click
constexpr double kLevel = 0.5;   // of full scale

QByteArray MakeAlarmTone() {
    // At 22050 Hz this gives 8820 frames (17640 bytes) and a fade of 330 frames, since 330.75 is
    // cut to a whole number.
    const int frames = kAlarmToneRate * kLengthMs / 1000;
    const int fade = kAlarmToneRate * kFadeMs / 1000;
    QByteArray samples(frames * 2, Qt::Uninitialized);
    auto* out = reinterpret_cast<int16_t*>(samples.data());
    for (int i = 0; i < frames; ++i) {
        // The envelope is 0 on the first and last sample and rises to 1 over the fade at each end.
        const double envelope = std::min({1.0, double(i) / fade, double(frames - 1 - i) / fade});
        const double value = kLevel * envelope * std::sin(2 * std::numbers::pi * kPitchHz * i / kAlarmToneRate);
        out[i] = static_cast<int16_t>(std::lround(value * 32767));
    }
    return samples;
}

}  // namespace

const QByteArray& AlarmTone() {
    static const QByteArray tone = MakeAlarmTone();
    return tone;
}

}  // namespace dunel
