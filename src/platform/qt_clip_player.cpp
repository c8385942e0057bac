/*
 * Decodes WAV files into memory and plays them through one audio sink per clip. play() notes the
 * name asked for, start() resolves it to a file or to the default clip, and clipFor() returns the
 * cached clip or reads it. audibilityChanged() derives the volume from the name asked for, the
 * audibility rule and the ducked state, and runs whenever a clip starts or the rule or ducking
 * changes. m_current points into m_clips, whose entries are never erased here, so it stays valid
 * between calls.
 */
#include "platform/qt_clip_player.h"

#include <QAudioSink>
#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QMediaDevices>

#include <algorithm>

namespace zorbly {

namespace {
const QString kDefaultClip = QStringLiteral("Default");

QString toQt(const std::string &text) {
    return QString::fromStdString(text);
}
} // namespace

namespace {
// The quint8 step matters where char is signed: 0xAC would otherwise be sign-extended into the
// upper bits. The bytes 44 AC give 0xAC44, which is 44100.
quint32 le16(const char *at) {
    return quint32(quint8(at[0])) | quint32(quint8(at[1])) << 8;
}
quint32 le32(const char *at) {
    return le16(at) | le16(at + 2) << 16;
}

constexpr quint32 kPcmTag = 1;
constexpr quint32 kFloatTag = 3;
// The sub-format then names PCM or float in the first two bytes of its GUID.
constexpr quint32 kExtensibleTag = 0xFFFE;

std::optional<QAudioFormat> waveFormat(const char *fmt, qsizetype length) {
    if (length < 16)
        return std::nullopt;
    quint32 tag = le16(fmt);
    const int channels = int(le16(fmt + 2));
    const quint32 rate = le32(fmt + 4);
    const int blockAlign = int(le16(fmt + 12));
    const int bits = int(le16(fmt + 14));
    if (tag == kExtensibleTag) {
        // The sub-format GUID takes bytes 24 to 39, so a shorter chunk cannot hold it.
        if (length < 40)
            return std::nullopt;
        tag = le16(fmt + 24);
    }
    QAudioFormat::SampleFormat sample = QAudioFormat::Unknown;
    if (tag == kPcmTag && bits == 8)
        sample = QAudioFormat::UInt8;
    else if (tag == kPcmTag && bits == 16)
        sample = QAudioFormat::Int16;
    else if (tag == kPcmTag && bits == 32)
        sample = QAudioFormat::Int32;
    else if (tag == kFloatTag && bits == 32)
        sample = QAudioFormat::Float;
    // Samples must be tightly packed: 16-bit stereo needs a block of 2 * 16 / 8 = 4 bytes. With at
    // least one channel the frame size is never zero, which lets ReadWaveClip divide by it, and
    // the rate limit keeps the cast to int exact.
    if (sample == QAudioFormat::Unknown || channels < 1 || rate < 1 || rate > 1'000'000 ||
        blockAlign != channels * bits / 8)
        return std::nullopt;
    QAudioFormat format;
    format.setSampleFormat(sample);
    format.setChannelCount(channels);
    format.setSampleRate(int(rate));
    return format;
}
} // namespace

std::optional<WaveClip> ReadWaveClip(const QByteArray &file) {
    const qsizetype size = file.size();
    if (size < 12 || !file.startsWith("RIFF") || file.mid(8, 4) != "WAVE")
        return std::nullopt;
    const char *bytes = file.constData();
    std::optional<QAudioFormat> format;
    for (qsizetype at = 12; at + 8 <= size;) {
        const QByteArrayView id(bytes + at, 4);
        const qsizetype length = le32(bytes + at + 4);
        const qsizetype body = at + 8;
        // The length comes from the file, so it is capped at the bytes that follow; no read goes
        // past the end.
        const qsizetype present = std::min(length, size - body);
        if (id == "fmt ") {
            format = waveFormat(bytes + body, present);
            if (!format)
                return std::nullopt;
        } else if (id == "data") {
            // The samples cannot be cut into frames before the format is known, so "fmt " has to
            // come first.
            if (!format)
                return std::nullopt;
            const qsizetype frame = format->bytesPerFrame();
            // Drops a partial frame at the end: 10 bytes in 4-byte frames leave 8.
            const qsizetype whole = present / frame * frame;
            // A clip that is empty by its header is silence; one cut short
            // before its first sample is a broken file.
            if (whole == 0 && length > 0)
                return std::nullopt;
            return WaveClip{*format, file.mid(body, whole)};
        }
        // Chunks are padded to an even length.
        at = body + length + (length & 1);
    }
    return std::nullopt;
}

// One loaded clip with its own output. The buffer points at samples, so a Clip must stay where it
// was built, which is why the map holds it by pointer. The member order matters too: samples is
// set before seconds is computed from it, and output is destroyed before the buffer it reads.
struct QtClipPlayer::Clip {
    // durationForBytes gives microseconds: 176400 bytes of 16-bit stereo at 44100 Hz are 1000000,
    // so seconds becomes 1.0.
    explicit Clip(WaveClip wave)
        : samples(std::move(wave.samples)),
          seconds(double(wave.format.durationForBytes(qint32(samples.size()))) / 1e6) {
        buffer.setBuffer(&samples);
        buffer.open(QIODevice::ReadOnly);
        output = std::make_unique<QAudioSink>(QMediaDevices::defaultAudioOutput(), wave.format);
    }

    QByteArray samples;
    double seconds; // how long it plays
    QBuffer buffer;
    std::unique_ptr<QAudioSink> output;
    qreal volume = 1.0; // as given to the output (one without a device keeps none)
};

QtClipPlayer::QtClipPlayer(QString soundsFolder) : m_folder(std::move(soundsFolder)) {}

// Defined here because destroying the map needs the complete Clip type, which the header only
// declares.
QtClipPlayer::~QtClipPlayer() = default;

QString QtClipPlayer::ownFile(const QString &clipName) const {
    const QFileInfo file(m_folder + QLatin1Char('/') + clipName + QStringLiteral(".wav"));
    return file.isFile() && file.isReadable() ? file.filePath() : QString();
}

QString QtClipPlayer::clipFile(const QString &clipName) const {
    const QString own = ownFile(clipName);
    return own.isEmpty() ? ownFile(kDefaultClip) : own;
}

void QtClipPlayer::play(const std::string &clipName) {
    // Stored before start(), which sets the volume by this name even when the default clip stands
    // in for it.
    m_asked = clipName;
    start(toQt(clipName));
}

void QtClipPlayer::setAudible(std::function<bool(const std::string &)> audible) {
    m_audible = std::move(audible);
    audibilityChanged();
}

void QtClipPlayer::audibilityChanged() {
    if (!m_current)
        return;
    // Silencing is tested first, so music that is both ducked and not audible gets 0, not the
    // ducked volume.
    if (m_audible && !m_audible(m_asked))
        m_current->volume = 0.0;
    else if (m_ducked && m_music.contains(toQt(m_asked)))
        m_current->volume = kDuckedVolume;
    else
        m_current->volume = 1.0;
    m_current->output->setVolume(m_current->volume);
}

qreal QtClipPlayer::currentVolume() const {
    return m_current ? m_current->volume : 1.0;
}

void QtClipPlayer::prepare(const std::string &clipName) {
    const QString name = toQt(clipName);
    const QString own = ownFile(name);
    // A file that proves unplayable is now remembered as such, so play() will turn to the default
    // clip, which is loaded next.
    if (!own.isEmpty() && clipFor(name, own))
        return;
    const QString fallback = ownFile(kDefaultClip);
    if (!fallback.isEmpty())
        clipFor(kDefaultClip, fallback);
}

void QtClipPlayer::start(const QString &clipName) {
    QString name = clipName;
    QString file = ownFile(name);
    if (file.isEmpty()) {
        name = kDefaultClip;
        file = ownFile(name);
    }
    // Null covers both a missing file and one that was read before and found unplayable.
    Clip *clip = file.isEmpty() ? nullptr : clipFor(name, file);
    if (!clip) {
        // No file, or no sound we can play in it: the default, or silence.
        if (name == kDefaultClip)
            stopCurrent();
        else
            start(kDefaultClip);
        return;
    }
    // The same clip is left to the stop further down, which comes before its restart.
    if (m_current && m_current != clip)
        m_current->output->stop();
    m_current = clip;
    m_currentName = name;
    // From its beginning, even when it is still sounding.
    clip->output->stop();
    // Set while the output is stopped, so the first samples already have the right volume.
    audibilityChanged();
    // The buffer keeps its position from the last playing; without the rewind a finished clip
    // would have nothing left to give.
    clip->buffer.seek(0);
    clip->output->start(&clip->buffer);
    m_started.start();
}

double QtClipPlayer::effectSecondsLeft() const {
    // Measured by the clock rather than by the output, which has no time to
    // tell without a sound device.
    if (!m_current || m_current->volume <= 0.0 || m_music.contains(toQt(m_asked)))
        return 0.0;
    // A 2 second clip started 0.5 seconds ago gives 1.5; once its time is over the result stays at
    // 0.
    return std::max(0.0, m_current->seconds - double(m_started.nsecsElapsed()) / 1e9);
}

void QtClipPlayer::duck(bool ducked) {
    m_ducked = ducked;
    audibilityChanged();
}

void QtClipPlayer::stopCurrent() {
    if (m_current)
        m_current->output->stop();
    m_current = nullptr;
    m_currentName.clear();
}

QtClipPlayer::Clip *QtClipPlayer::clipFor(const QString &clipName, const QString &file) {
    const auto found = m_clips.find(clipName);
    // A null entry counts as found, so a broken file is not opened again on each play.
    if (found != m_clips.end())
        return found->second.get();
    QFile input(file);
    std::optional<WaveClip> wave;
    if (input.open(QIODevice::ReadOnly))
        wave = ReadWaveClip(input.readAll());
    auto clip = wave ? std::make_unique<Clip>(std::move(*wave)) : nullptr;
    return m_clips.emplace(clipName, std::move(clip)).first->second.get();
}

} // namespace zorbly
