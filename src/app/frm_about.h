#pragma once
// The About window: name, description and version, and a button that
// starts the system's own information tool when the system has one.
#include <QDialog>

class QLabel;
class QPushButton;

namespace zorbly {

class PictureBox;
class SystemInfo;

// "Version 2.0.0", from the program's version numbers.
QString VersionText();

class frmAbout : public QDialog {
    Q_OBJECT
public:
    explicit frmAbout(SystemInfo &sysInfo, QWidget *owner = nullptr);

    PictureBox *picIcon = nullptr;
    PictureBox *picStrip = nullptr;
    QLabel *lblVersion = nullptr;
    QLabel *lblDescription = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdSysInfo = nullptr;

    // The two separator lines, from the top of the client area.
    static constexpr int kGreyLineY = 234;  // 3510 twips
    static constexpr int kWhiteLineY = 235; // 3525 twips, two pixels high

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    SystemInfo &m_sysInfo;
};

} // namespace zorbly
