#include "platform/audio/audio_output.h"

#include "platform/audio/sink_audio_output.h"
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
    return new SinkAudioOutput(parent);
}

void SetAudioOutputFactory(std::function<AudioOutput*(QObject* parent)> factory) { Factory() = std::move(factory); }

FakeAudioOutputs::FakeAudioOutputs() {
    SetAudioOutputFactory([this](QObject* parent) {
        auto output = new TimedAudioOutput(parent);
        made_.emplace_back(output);
        return output;
    });
}

FakeAudioOutputs::~FakeAudioOutputs() { SetAudioOutputFactory({}); }

TimedAudioOutput* FakeAudioOutputs::Last() const { return made_.empty() ? nullptr : made_.back().data(); }

}  // namespace dunel
