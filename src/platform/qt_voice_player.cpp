#include "platform/qt_voice_player.h"

#include "platform/qt_clip_player.h"

#include <QAudioSink>
#include <QFile>
#include <QMediaDevices>

namespace zorbly {

QtVoicePlayer::QtVoicePlayer(QString folder) : m_folder(std::move(folder)) {}

QtVoicePlayer::~QtVoicePlayer() {
    onSpeaking = nullptr;
    if (m_output) {
        m_output->disconnect();
        m_output->stop();
    }
}

const QtVoicePlayer::Line *QtVoicePlayer::lineFor(const QString &id) {
    const auto found = m_clips.find(id);
    if (found != m_clips.end())
        return found->second ? &*found->second : nullptr;
    std::optional<Line> line;
    QFile file(m_folder + QLatin1Char('/') + id + QStringLiteral(".wav"));
    if (file.open(QIODevice::ReadOnly)) {
        if (std::optional<WaveClip> wave = ReadWaveClip(file.readAll()))
            line = Line{wave->format, std::move(wave->samples)};
    }
    const auto &kept = m_clips.emplace(id, std::move(line)).first->second;
    return kept ? &*kept : nullptr;
}

void QtVoicePlayer::speak(const std::string &lineId) {
    const QString id = QString::fromStdString(lineId);
    const Line *line = lineFor(id);
    if (!line) {
        stop();
        return;
    }
    // A fresh output for every line: the old one is stopped without a word
    // (another line follows at once) and goes once its events are done. One
    // output stopped as it ran dry and started again for a later line was
    // silent in the recording test (tests/sound/voice_test.sh).
    dropOutput();
    m_output = std::make_unique<QAudioSink>(QMediaDevices::defaultAudioOutput(), line->format);
    QObject::connect(m_output.get(), &QAudioSink::stateChanged, m_output.get(),
                     [this](QAudio::State state) {
                         if (state == QAudio::IdleState || state == QAudio::StoppedState) {
                             m_sounding.clear();
                             setSpeaking(false);
                         }
                     });
    m_buffer.close();
    m_buffer.setData(line->samples);
    m_buffer.open(QIODevice::ReadOnly);
    m_sounding = id;
    setSpeaking(true);
    m_output->start(&m_buffer);
}

void QtVoicePlayer::dropOutput() {
    if (!m_output)
        return;
    m_output->disconnect();
    m_output->stop();
    m_output.release()->deleteLater();
}

void QtVoicePlayer::stop() {
    dropOutput();
    m_sounding.clear();
    setSpeaking(false);
}

std::string QtVoicePlayer::sounding() const {
    return m_sounding.toStdString();
}

void QtVoicePlayer::setSpeaking(bool speaking) {
    if (speaking == m_speaking)
        return;
    m_speaking = speaking;
    if (onSpeaking)
        onSpeaking(speaking);
}

} // namespace zorbly
