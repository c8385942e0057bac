/*
 * Shows a row or grid of children's picture buttons under a window's content, and marks the
 * playing child in a window's menu bar. The strip enlarges the window in placeUnder() and
 * remembers the old size and the sideways shift, which takeAway() uses to put everything back
 * before the strip deletes itself. A click is passed on as chosen() with the child's index.
 */
#include "app/child_strip.h"

#include "widgets/pictures.h"
#include "widgets/style.h"

#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QToolButton>

#include <algorithm>

namespace zorbly {

namespace {
constexpr int kMargin = 8; // round the strip and between it and what is above
} // namespace

ChildStrip::ChildStrip(std::vector<Child> children, QWidget *parent)
    : QWidget(parent), m_children(std::move(children)) {
    setObjectName(QStringLiteral("childStrip"));
    const int count = static_cast<int>(m_children.size());
    const int columns = std::clamp(count, 1, kColumns);
    // Rounds up: if there were four columns, five children would need (5 + 3) / 4 = 2 rows. An
    // empty list gives 0, so the size below is held to at least one tile.
    const int rows = (count + kColumns - 1) / kColumns;
    setFixedSize(columns * kTileWidth, std::max(1, rows) * kTileHeight);
    for (int n = 0; n < count; ++n) {
        const Child &child = m_children[n];
        const QRect tile(n % kColumns * kTileWidth, n / kColumns * kTileHeight, kTileWidth,
                         kTileHeight);
        QToolButton *button =
            MakePictureButton(QStringLiteral("children/") + child.picture, child.name, child.name,
                              Qt::white, tile.adjusted(2, 2, -2, -2), this);
        button->setObjectName(QStringLiteral("child%1").arg(n));
        button->setFont(SansFont(12, true));
        // Without a picture the button keeps its default icon size.
        if (!button->icon().isNull())
            button->setIconSize(QSize(kPictureSide, kPictureSide));
        button->setToolTip(child.name);
        button->setAccessibleName(child.name);
        // n is the place in the constructor's list, so m_children must keep its order while the
        // strip lives.
        connect(button, &QToolButton::clicked, this, [this, n] { emit chosen(n); });
        m_buttons.push_back(button);
    }
}

void ChildStrip::placeUnder(QWidget *window) {
    const QSize before = window->size();
    // The window grows only if the strip needs it: a 400-pixel strip under a 300-pixel window asks
    // for 416, and the old content moves (416 - 300) / 2 = 58 to the right to stay centred.
    const int width = std::max(before.width(), this->width() + 2 * kMargin);
    const int shift = (width - before.width()) / 2;
    m_windowBefore = before;
    m_shift = shift;
    if (shift > 0)
        for (QWidget *w : window->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            if (w != this)
                w->move(w->pos() + QPoint(shift, 0));
    window->setFixedSize(width, before.height() + height() + kMargin);
    setParent(window);
    move((width - this->width()) / 2, before.height());
    // Qt hides a widget whose parent changes, so it has to be shown again.
    show();
}

void ChildStrip::takeAway() {
    QWidget *window = parentWidget();
    hide();
    // The size is valid only after placeUnder(); without it there is nothing to undo.
    if (window && m_windowBefore.isValid()) {
        if (m_shift > 0)
            for (QWidget *w : window->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
                if (w != this)
                    w->move(w->pos() - QPoint(m_shift, 0));
        window->setFixedSize(m_windowBefore);
    }
    // Leaves the window at once, but deletion waits for the event loop: a call made from chosen()
    // would otherwise destroy the button whose click is still being handled.
    setParent(nullptr);
    deleteLater();
}

void ShowPlayingChild(QMainWindow *window, const Child &child) {
    QMenuBar *bar = window->menuBar();
    // A label from an earlier call is reused, so another child replaces the first instead of
    // adding a second label.
    auto *label = qobject_cast<QLabel *>(bar->cornerWidget(Qt::TopRightCorner));
    if (!label) {
        label = new QLabel(bar);
        label->setObjectName(QStringLiteral("lblPlayingChild"));
        label->setContentsMargins(4, 0, 4, 0);
        bar->setCornerWidget(label, Qt::TopRightCorner);
    }
    // As high as the menus' own line, so that the bar keeps its height.
    const int side = std::max(12, bar->fontMetrics().height());
    const QIcon icon = child.picture.isEmpty()
                           ? QIcon()
                           : PictureIcon(QStringLiteral("children/") + child.picture);
    // Covers both a child without a picture and a picture that cannot be loaded; the window's icon
    // then stays as it was.
    if (icon.isNull()) {
        label->setText(child.name);
    } else {
        label->setPixmap(icon.pixmap(QSize(side, side), window->devicePixelRatioF()));
        window->setWindowIcon(icon);
    }
    label->setToolTip(child.name);
    // A label showing a pixmap has no text, so a screen reader needs the name given separately.
    label->setAccessibleName(child.name);
    label->show();
}

} // namespace zorbly
