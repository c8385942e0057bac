/*
 * Puts a clock, an event pump, message boxes, a clip player and INI settings on top of Qt. Clip
 * playing is the part with real state: start() picks a file, takes a cached QSoundEffect and
 * either plays it or leaves it waiting, and onStatusChanged() completes the wait when loading
 * ends. Together with stopCurrent() they keep m_current, m_currentName and m_playWhenReady in
 * step, so a change to one of these must consider all three. The settings calls open their file
 * afresh each time.
 */
#include "platform/qt_services.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QSettings>
#include <QSoundEffect>
#include <QStringList>
#include <QUrl>

#include <algorithm>
#include <chrono>
#include <thread>

namespace zorbly {

namespace {
const QString kDefaultClip = QStringLiteral("Default");

QString toQt(const std::string& text) {
    return QString::fromStdString(text);
}
} // namespace

// --- Clock and events -----------------------------------------------------

QtClock::QtClock() {
    // seconds() counts from this point, so its values only mean something as differences or as
    // time since construction.
    m_timer.start();
}

double QtClock::seconds() const {
    return static_cast<double>(m_timer.nsecsElapsed()) * 1e-9;
}

void QtEventPump::processEvents() {
    QCoreApplication::processEvents();
}

void QtEventPump::idle(double maxSeconds) {
    // The negated test also sends NaN back without sleeping.
    if (!(maxSeconds > 0.0))
        return;
    // A request for 0.25 seconds sleeps about 0.001, so a caller that wants the full time has to
    // call again.
    const double sleep = std::min(maxSeconds, 0.001);
    std::this_thread::sleep_for(std::chrono::duration<double>(sleep));
}

// --- Message boxes ----------------------------------------------------------

QtDialogs::QtDialogs(QWidget* parent) : m_parent(parent) {}

void QtDialogs::setParent(QWidget* parent) {
    m_parent = parent;
}

void QtDialogs::message(const std::string& text) {
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Zorbly Chess"), toQt(text),
                    QMessageBox::Ok, m_parent);
    // exec() blocks the caller but runs its own event loop, so timers and other events are still
    // handled while the box is open.
    box.exec();
}

bool QtDialogs::askYesNo(const std::string& text, const std::string& title) {
    QMessageBox box(QMessageBox::Critical, toQt(title), toQt(text),
                    QMessageBox::Yes | QMessageBox::No, m_parent);
    box.setDefaultButton(QMessageBox::No);
    // Escape or closing the window counts as No, so true comes only from choosing Yes.
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

// --- Clips -------------------------------------------------------------------

QtClipPlayer::QtClipPlayer(QString soundsFolder) : m_folder(std::move(soundsFolder)) {}

QtClipPlayer::~QtClipPlayer() = default;

QString QtClipPlayer::ownFile(const QString& clipName) const {
    const QFileInfo file(m_folder + QLatin1Char('/') + clipName + QStringLiteral(".wav"));
    return file.isFile() && file.isReadable() ? file.filePath() : QString();
}

QString QtClipPlayer::clipFile(const QString& clipName) const {
    const QString own = ownFile(clipName);
    return own.isEmpty() ? ownFile(kDefaultClip) : own;
}

void QtClipPlayer::play(const std::string& clipName) {
    start(toQt(clipName));
}

// Falls back at two points: here when the clip has no file, and below when its effect has already
// failed. The second calls start() again with the default name, and that call cannot recurse
// further because a failing default ends in stopCurrent().
void QtClipPlayer::start(const QString& clipName) {
    QString name = clipName;
    QString file = ownFile(name);
    if (file.isEmpty()) {
        name = kDefaultClip;
        file = ownFile(name);
    }
    if (file.isEmpty()) {
        stopCurrent();
        return;
    }
    QSoundEffect* effect = effectFor(name, file);
    if (effect->status() == QSoundEffect::Error) {
        // Known not to decode: go straight to the default, or stay silent.
        if (name == kDefaultClip)
            stopCurrent();
        else
            start(kDefaultClip);
        return;
    }
    // Stopping the earlier clip matters only when it is another one; a repeated clip keeps its
    // effect and is played again.
    if (m_current && m_current != effect)
        m_current->stop();
    m_current = effect;
    m_currentName = name;
    // Loading runs in the background, so a clip heard for the first time is
    // started here once it is ready; a clip replaced while still loading
    // then never starts at all.
    m_playWhenReady = effect->status() != QSoundEffect::Ready;
    if (!m_playWhenReady)
        effect->play();
}

void QtClipPlayer::stopCurrent() {
    if (m_current)
        m_current->stop();
    // With no current effect, a clip still loading is ignored by onStatusChanged() when it becomes
    // ready, so it stays silent.
    m_current = nullptr;
    m_currentName.clear();
    m_playWhenReady = false;
}

QSoundEffect* QtClipPlayer::effectFor(const QString& clipName, const QString& file) {
    auto found = m_effects.find(clipName);
    // Effects are cached by clip name, failed ones included, so start() sees the Error status on
    // the next request without loading again.
    if (found != m_effects.end())
        return found->second.get();
    auto effect = std::make_unique<QSoundEffect>();
    QSoundEffect* raw = effect.get();
    // The effect is the connection's context, so the handler never outlives it.
    QObject::connect(raw, &QSoundEffect::statusChanged, raw,
                     [this, raw, clipName] { onStatusChanged(raw, clipName); });
    m_effects.emplace(clipName, std::move(effect));
    // The source is set last, with the handler connected and the effect in the map. A status
    // change raised during this call is ignored, as the new effect is not yet current; start()
    // reads the status itself afterwards.
    raw->setSource(QUrl::fromLocalFile(file));
    return raw;
}

void QtClipPlayer::onStatusChanged(QSoundEffect* effect, const QString& clipName) {
    // Only the clip asked for last may act; one replaced while loading ends here.
    if (effect != m_current)
        return;
    switch (effect->status()) {
    case QSoundEffect::Ready:
        if (m_playWhenReady) {
            // Cleared before playing, so one request leads to one start.
            m_playWhenReady = false;
            effect->play();
        }
        break;
    case QSoundEffect::Error:
        // The file is there but is no sound we can play.
        m_current = nullptr;
        m_currentName.clear();
        m_playWhenReady = false;
        // Since m_current is already null, start() does not stop the failed effect. The test ends
        // the chain when the default clip itself fails, leaving silence.
        if (clipName != kDefaultClip)
            start(kDefaultClip);
        break;
    // Null and Loading need nothing: a waiting clip goes on waiting.
    default:
        break;
    }
}

// --- Settings ------------------------------------------------------------------

IniSettingsStore::IniSettingsStore(QString rootFolder) : m_root(std::move(rootFolder)) {}

QString IniSettingsStore::filePath(const std::string& application) const {
    return m_root + QLatin1Char('/') + toQt(application) + QStringLiteral(".ini");
}

namespace {
QString settingsKey(const std::string& section, const std::string& key) {
    // "Board" and "Size" become "Board/Size", the Size entry under [Board]; an empty section adds
    // no slash.
    return section.empty() ? toQt(key) : toQt(section) + QLatin1Char('/') + toQt(key);
}
} // namespace

std::string IniSettingsStore::read(const std::string& application, const std::string& section,
                                   const std::string& key, const std::string& defaultValue) {
    const QSettings settings(filePath(application), QSettings::IniFormat);
    const QVariant value = settings.value(settingsKey(section, key));
    // Tells an absent key from one stored empty; only the absent one gets the default.
    if (!value.isValid())
        return defaultValue;
    // An INI value with unquoted commas comes back as a list of its parts.
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(QLatin1Char(',')).toStdString();
    return value.toString().toStdString();
}

void IniSettingsStore::write(const std::string& application, const std::string& section,
                             const std::string& key, const std::string& value) {
    // Creates missing parent folders as well, and does no harm when the folder already exists.
    QDir().mkpath(m_root);
    QSettings settings(filePath(application), QSettings::IniFormat);
    settings.setValue(settingsKey(section, key), toQt(value));
    settings.sync();
}

} // namespace zorbly
