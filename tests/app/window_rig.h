#pragma once
// A puzzle window on the test fakes, its books copied from the shipped ones
// into a folder of its own, and a shell that records what the windows ask
// of the program (ending it, the grown-ups' gate).
#include "app/frm_cheese.h"
#include "app/frm_pick_piece.h"
#include "app/shell.h"
#include "app/sys_info.h"
#include "build_paths.h"
#include "settings/settings.h"
#include "support/fakes.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <type_traits>

namespace zorbly {

inline const QString kRigAssets = QStringLiteral(ZORBLY_SOURCE_DIR "/assets");

class RecordingShell : public Shell {
public:
    explicit RecordingShell(Dialogs &dialogs) : m_sysInfo(m_registry, m_starter, dialogs) {}

    void endProgram() override { ++ends; }
    void saveSpeedOption(float speed) override { speeds.push_back(speed); }
    void showPlayWindow() override { ++playShown; }
    void activateHub() override { ++hubActivations; }
    SystemInfo &systemInfo() override { return m_sysInfo; }
    bool grownUpAllows(QWidget *over) override {
        asked.push_back(over);
        return allows;
    }

    bool allows = true;
    std::vector<QWidget *> asked; // the window the gate was asked over, each time
    int ends = 0;
    int playShown = 0;
    int hubActivations = 0;
    std::vector<float> speeds;

private:
    NoRegistry m_registry;
    DetachedProgramStarter m_starter;
    SystemInfo m_sysInfo;
};

struct WindowRig {
    FakeClock clock;
    ScriptedPump pump{&clock, 0.05};
    RecordingDialogs dialogs;
    RecordingClipPlayer clips;
    MemorySettingsStore store;
    QTemporaryDir books;
    RecordingShell shell{dialogs};

    WindowRig() {
        // A stored speed: no calibration glides when a window is activated.
        WriteSpeedSetting(store, 0.0005f);
        for (const char *name : {"Zorbly.txt", "boards.txt"})
            QFile::copy(kRigAssets + "/books/" + name, books.filePath(name));
    }
    GameServices services() { return GameServices{clock, pump, dialogs, clips, store}; }
    QByteArray book(const char *name = "Zorbly.txt") const {
        QFile file(books.filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    template <typename Window> std::unique_ptr<Window> make() {
        static const PieceSet pieces(kRigAssets + "/pieces/standard");
        auto window = std::make_unique<Window>(pieces, services(), shell);
        window->game().book.folder = books.path().toStdString();
        window->Form_Load();
        return window;
    }
};

// Makes a window the active one; true once it is and its activation steps,
// which follow the activation, have run.
inline bool Activate(QWidget *window) {
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window))
        return false;
    QCoreApplication::sendPostedEvents();
    return true;
}

// Shows a window and waits until its activation has run.
inline void ShowActive(QWidget *window) {
    window->show();
    QVERIFY(Activate(window));
}

} // namespace zorbly
