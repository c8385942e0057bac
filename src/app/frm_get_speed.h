#pragma once
// The speed dialog of the play window: "Seconds to wait" after each glide
// frame, made faster or slower in steps, recalibrated, and stored on Close.
// Its close box throws the edit away.
#include "settings/speed_edit.h"

#include <QDialog>

#include <functional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zorbly {

class PuzzleGame;

class frmGetSpeed : public QDialog {
    Q_OBJECT
public:
    frmGetSpeed(PuzzleGame &playWindow, std::function<void(float)> SaveSpeedOption,
                QWidget *parent = nullptr);

    QGroupBox *Frame1 = nullptr;
    QLabel *Label2 = nullptr;
    QLineEdit *txtDragSpeed = nullptr;
    QPushButton *cmdFaster = nullptr;
    QPushButton *cmdSlower = nullptr;
    QPushButton *cmdSetDefault = nullptr;
    QPushButton *cmdClose = nullptr;

    void cmdFaster_Click();
    void cmdSlower_Click();
    void cmdSetDefault_Click();
    void cmdClose_Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void showText();

    PuzzleGame &m_play;
    std::function<void(float)> m_save;
    SpeedEdit m_edit;
    bool m_calibrating = false;
};

} // namespace zorbly
