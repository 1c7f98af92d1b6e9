/*
 * Picks the output the player gets: the factory last installed through SetAudioOutputFactory, or a
 * PulseAudioOutput when none is. FakeAudioOutputs installs, for its lifetime, one that makes
 * TimedAudioOutputs and keeps track of them, and puts the previous factory back when destroyed.
 */
#include "platform/audio/audio_output.h"

#include <utility>

#include "platform/audio/pulse_audio_output.h"
#include "platform/audio/timed_audio_output.h"

namespace dunel {

namespace {
std::function<AudioOutput*(QObject*)>& Factory() {
    static std::function<AudioOutput*(QObject*)> factory;
    return factory;
}
}  // namespace

AudioOutput* MakeAudioOutput(QObject* parent) {
    if (Factory()) return Factory()(parent);
    return new PulseAudioOutput(parent);
}

std::function<AudioOutput*(QObject*)> SetAudioOutputFactory(std::function<AudioOutput*(QObject* parent)> factory) {
    return std::exchange(Factory(), std::move(factory));
}

FakeAudioOutputs::FakeAudioOutputs() {
    // The replaced factory is kept so that the destructor can restore it.
    previous_ = SetAudioOutputFactory([this](QObject* parent) {
        auto output = new TimedAudioOutput(parent);
        made_.emplace_back(output);
        return output;
    });
}

FakeAudioOutputs::~FakeAudioOutputs() { SetAudioOutputFactory(std::move(previous_)); }

void FakeAudioOutputs::CatchUpWithClock() {
    // An output already deleted with its parent reads as null through its QPointer and is skipped.
    for (const QPointer<TimedAudioOutput>& output : made_)
        if (output) output->CatchUpWithClock();
}

TimedAudioOutput* FakeAudioOutputs::Last() const { return made_.empty() ? nullptr : made_.back().data(); }

}  // namespace dunel
