#pragma once
// The program's own picture art (SVG files in <data>/pictures) and the
// controls that show it: a picture box that can be clicked, a button with a
// picture above its caption, and a plain button that is all picture. A
// picture that is missing leaves a plain text in its place, so a window is
// always usable.
#include <QColor>
#include <QIcon>
#include <QString>
#include <QToolButton>
#include <QWidget>

class QSvgRenderer;

namespace zorbly {

// <data>/pictures/<name>.svg when it exists, else empty.
QString PictureFile(const QString &name);
// The size the picture was drawn for (empty when missing).
QSize PictureSize(const QString &name);
// The picture as an icon (empty when missing).
QIcon PictureIcon(const QString &name);

// A picture control: a coloured ground with the picture scaled to fit,
// keeping its proportions. Click is a press and release inside it with a
// button it takes.
class PictureBox : public QWidget {
    Q_OBJECT
public:
    PictureBox(const QString &pictureName, const QColor &ground, const QString &fallbackText,
               QWidget *parent = nullptr);
    ~PictureBox() override;

    bool hasPicture() const { return m_renderer != nullptr; }

    // The picture against the left edge, `inset` pixels in, and `inset`
    // pixels short of the box's height, instead of centred in the whole box.
    void alignLeft(int inset);
    // The mouse buttons whose click counts (the left one unless told).
    void setClickButtons(Qt::MouseButtons buttons) { m_clickButtons = buttons; }

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QSvgRenderer *m_renderer = nullptr;
    QColor m_ground;
    QString m_fallbackText;
    int m_leftInset = -1; // centred while negative
    Qt::MouseButtons m_clickButtons = Qt::LeftButton;
    bool m_pressed = false;
};

// A button with its picture above the caption on the given ground. Without
// the picture it shows the caption alone, or the fallback text when the
// caption is empty.
QToolButton *MakePictureButton(const QString &pictureName, const QString &caption,
                               const QString &fallbackText, const QColor &ground,
                               const QRect &geometry, QWidget *parent);

// A plain button showing only its picture, 6 pixels in from every edge;
// without the picture it shows the fallback text. It takes the keyboard
// focus by Tab only, never from a click.
QToolButton *MakeIconButton(const QString &pictureName, const QString &fallbackText,
                            const QRect &geometry, QWidget *parent);

} // namespace zorbly
