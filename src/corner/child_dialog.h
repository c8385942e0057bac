#pragma once
// The small window in which a grown-up names a child and chooses their
// picture: both when a child is added, only the name when renaming, only the
// picture when changing it. The pictures are shown, never named, so that a
// child looking on can point at the one they want.
#include <QDialog>
#include <QStringList>

#include <vector>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace zorbly {

class ChildDialog : public QDialog {
    Q_OBJECT
public:
    enum class Ask { NameAndPicture, Name, Picture };

    ChildDialog(Ask ask, const QString &name, const QString &picture, QWidget *parent = nullptr);

    QString name() const;
    // The chosen picture's id, or empty while none is chosen.
    QString picture() const;

    QLineEdit *txtName = nullptr;
    // One button per picture of ChildPictures(), in that order; the chosen
    // one is checked. Each is named "picture-<id>".
    std::vector<QToolButton *> pictureButtons;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;

private:
    void updateOK();

    Ask m_ask;
    QButtonGroup *m_pictures = nullptr;
};

} // namespace zorbly
