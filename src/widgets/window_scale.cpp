#include "widgets/window_scale.h"

#include <QAbstractButton>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QIconEngine>
#include <QImage>
#include <QLayout>
#include <QMainWindow>
#include <QPainter>
#include <QPointer>
#include <QResizeEvent>
#include <QScreen>
#include <QStyleOptionGraphicsItem>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

namespace zorbly {

double FittingFactor(QSize content, QSize area) {
    if (content.isEmpty() || area.isEmpty())
        return 1.0;
    return std::min(double(area.width()) / content.width(),
                    double(area.height()) / content.height());
}

double ScaleUpFactor(QSize windowSize, QSize screen, int screenHeight) {
    const int height = windowSize.height();
    if (height <= 0 || screenHeight <= 0 || 3 * height >= screenHeight)
        return 1.0;
    // The smallest whole k with 3 k height >= screenHeight.
    const int k = (screenHeight + 3 * height - 1) / (3 * height);
    return std::max(1.0, std::min(double(k), FittingFactor(windowSize, screen)));
}

namespace {

WindowScaling g_scaling;

// Draws its widget into a picture as fine as the screen's pixels under the
// view's scale (the styles draw icons for the device's pixel ratio), placed
// on whole screen pixels, so that text, lines and pictures come out sharp.
class SharpProxy : public QGraphicsProxyWidget {
public:
    using QGraphicsProxyWidget::QGraphicsProxyWidget;

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *) override {
        QWidget *content = widget();
        if (!content)
            return;
        const QTransform toDevice = painter->deviceTransform();
        const double scale = std::hypot(toDevice.m11(), toDevice.m12());
        const QRectF exposed = option->exposedRect & rect();
        if (exposed.isEmpty() || scale <= 0 || !toDevice.isInvertible())
            return;
        const QRect device = toDevice.mapRect(exposed).toAlignedRect();
        const QRectF logical = toDevice.inverted().mapRect(QRectF(device));
        QImage picture(device.size(), QImage::Format_ARGB32_Premultiplied);
        picture.setDevicePixelRatio(scale);
        picture.fill(Qt::transparent);
        {
            QPainter on(&picture);
            on.setRenderHints(QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
            on.translate(-logical.topLeft());
            // The region's corner goes where it belongs under the translation.
            const QRect region = logical.toAlignedRect();
            content->render(&on, region.topLeft(), QRegion(region), QWidget::DrawChildren);
        }
        painter->save();
        painter->resetTransform();
        picture.setDevicePixelRatio(painter->device()->devicePixelRatio());
        painter->drawImage(QPointF(device.topLeft()) / painter->device()->devicePixelRatio(),
                           picture);
        painter->restore();
    }
};

// Fills the window: the content at its usual size on a scene, scaled by a
// fixed factor or by the largest factor that fits, centred on the ground.
class ScaleView : public QGraphicsView {
public:
    ScaleView(QWidget *content, QSize natural, const QColor &ground, double factor, bool fill,
              QWidget *parent)
        : QGraphicsView(parent), m_natural(natural), m_fill(fill) {
        setObjectName(QStringLiteral("windowScale"));
        setFrameShape(QFrame::NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setBackgroundBrush(ground);
        setAlignment(Qt::AlignCenter);
        setRenderHints(QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
        auto *scene = new QGraphicsScene(this);
        scene->setSceneRect(QRectF(QPointF(0, 0), QSizeF(natural)));
        scene->setBackgroundBrush(ground);
        auto *proxy = new SharpProxy;
        proxy->setWidget(content);
        scene->addItem(proxy);
        m_proxy = proxy;
        content->show();
        setScene(scene);
        setFactor(factor);
    }

    double factor() const { return transform().m11(); }
    QSize natural() const { return m_natural; }
    // Filling the window (full screen), or at a fixed factor.
    void setFill(bool fill, double factor) {
        m_fill = fill;
        setFactor(fill ? FittingFactor(m_natural, viewport()->size()) : factor);
    }
    std::function<void()> firstDrawn;
    bool fixedSize = false; // the window had a fixed size before it was fitted

protected:
    // The window's keys reach the content's focus widget (Start on the
    // splash, the board in a puzzle window) as they did unscaled.
    // The scene takes the focus from the content whenever the window loses
    // it (a dialog comes up); it goes back where it was when the window
    // has it again.
    void focusInEvent(QFocusEvent *event) override {
        QGraphicsView::focusInEvent(event);
        if (scene() && !scene()->focusItem())
            scene()->setFocusItem(m_proxy, Qt::ActiveWindowFocusReason);
        if (m_lastFocus && !m_proxy->widget()->focusWidget())
            m_lastFocus->setFocus(Qt::ActiveWindowFocusReason);
    }
    void focusOutEvent(QFocusEvent *event) override {
        if (QWidget *focused = m_proxy->widget()->focusWidget())
            m_lastFocus = focused;
        QGraphicsView::focusOutEvent(event);
    }
    void paintEvent(QPaintEvent *event) override {
        QGraphicsView::paintEvent(event);
        if (firstDrawn)
            QMetaObject::invokeMethod(this, std::exchange(firstDrawn, {}), Qt::QueuedConnection);
    }
    void resizeEvent(QResizeEvent *event) override {
        QGraphicsView::resizeEvent(event);
        if (m_fill)
            setFactor(FittingFactor(m_natural, viewport()->size()));
    }

private:
    void setFactor(double factor) { setTransform(QTransform::fromScale(factor, factor)); }

    QSize m_natural;
    bool m_fill;
    QGraphicsProxyWidget *m_proxy = nullptr;
    QPointer<QWidget> m_lastFocus;
};

} // namespace

void SetWindowScaling(WindowScaling scaling) {
    g_scaling = scaling;
}

const WindowScaling &CurrentWindowScaling() {
    return g_scaling;
}

void FitWindow(QWidget *window) {
    FitWindow(window, g_scaling);
}

void FitWindow(QWidget *window, const WindowScaling &scaling) {
    if (!window || (!scaling.fullScreen && scaling.factor <= 1.0) ||
        window->findChild<ScaleView *>(QStringLiteral("windowScale")))
        return;
    const QSize natural = window->size();
    double factor = 1.0;
    if (!scaling.fullScreen) {
        // Never bigger than the screen's free area.
        const QScreen *screen = window->screen();
        factor = scaling.factor;
        if (screen)
            factor = std::min(factor, FittingFactor(natural, screen->availableGeometry().size()));
        if (factor <= 1.0)
            return;
    }
    const bool fixed = window->minimumSize() == window->maximumSize();
    QWidget *focused = window->focusWidget();
    auto *content = new QWidget;
    content->setObjectName(window->objectName() + QStringLiteral("Content"));
    content->setFont(window->font());
    content->setPalette(window->palette());
    content->setAutoFillBackground(true);
    QColor ground = window->palette().color(window->backgroundRole());

    auto *main = qobject_cast<QMainWindow *>(window);
    if (main) {
        // The menu bar comes along, on top of the client area.
        auto *column = new QVBoxLayout(content);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        if (QWidget *bar = main->menuWidget())
            column->addWidget(bar);
        if (QWidget *client = main->takeCentralWidget()) {
            ground = client->palette().color(client->backgroundRole());
            column->addWidget(client, 1);
        }
        main->layout()->setSizeConstraint(QLayout::SetDefaultConstraint);
        // Between the menu bar and the client area nothing shows; at the
        // edges, where the scale puts them between two screen pixels, the
        // client's ground shows, not the window's grey.
        content->setAutoFillBackground(false);
    } else if (QLayout *layout = window->layout()) {
        content->setLayout(layout); // takes the layout and its widgets along
    }
    // What is placed by hand keeps its place and whether it is shown.
    for (QWidget *child : window->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (main || child->isWindow())
            continue;
        const bool shown = !child->isHidden();
        const QRect geometry = child->geometry();
        child->setParent(content);
        child->setGeometry(geometry);
        child->setVisible(shown);
    }
    content->setFixedSize(natural);

    auto *view = new ScaleView(content, natural, ground, factor, scaling.fullScreen, window);
    view->fixedSize = fixed;
    if (main) {
        main->setCentralWidget(view);
    } else {
        auto *fill = new QVBoxLayout(window);
        fill->setContentsMargins(0, 0, 0, 0);
        fill->addWidget(view);
    }
    // The keys go where they went before: the view hands them to the
    // content's focus widget.
    window->setFocusProxy(view);
    view->setFocus();
    if (focused)
        focused->setFocus();
    window->setMinimumSize(0, 0);
    window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    if (scaling.fullScreen) {
        // The window manager makes a full-screen window as big as the
        // screen; without one, the window does it itself.
        if (const QScreen *screen = window->screen())
            window->setGeometry(screen->geometry());
        window->setWindowState(window->windowState() | Qt::WindowFullScreen);
    } else {
        const QSize scaled(int(std::ceil(natural.width() * factor)),
                           int(std::ceil(natural.height() * factor)));
        if (fixed)
            window->setFixedSize(scaled);
        else
            window->setMinimumSize(scaled);
        window->resize(scaled);
    }
}

bool WhenFirstDrawn(QWidget *window, std::function<void()> then) {
    auto *view = window ? window->findChild<ScaleView *>(QStringLiteral("windowScale")) : nullptr;
    if (!view)
        return false;
    view->firstDrawn = std::move(then);
    return true;
}

void RefitWindow(QWidget *window, const WindowScaling &scaling) {
    if (!window)
        return;
    auto *view = window->findChild<ScaleView *>(QStringLiteral("windowScale"));
    if (!view) {
        const bool shown = window->isVisible();
        FitWindow(window, scaling);
        if (shown && scaling.fullScreen)
            window->show();
        return;
    }
    if (scaling.fullScreen) {
        window->setMinimumSize(0, 0);
        window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        view->setFill(true, 1.0);
        if (const QScreen *screen = window->screen())
            window->setGeometry(screen->geometry());
        window->setWindowState(window->windowState() | Qt::WindowFullScreen);
        return;
    }
    // Back to the usual size, or to the scaled-up one; the view stays.
    double factor = std::max(1.0, scaling.factor);
    if (const QScreen *screen = window->screen())
        factor = std::max(1.0, std::min(factor, FittingFactor(view->natural(),
                                                              screen->availableGeometry().size())));
    window->setWindowState(window->windowState() & ~Qt::WindowFullScreen);
    view->setFill(false, factor);
    const QSize size(int(std::ceil(view->natural().width() * factor)),
                     int(std::ceil(view->natural().height() * factor)));
    if (view->fixedSize)
        window->setFixedSize(size);
    else
        window->setMinimumSize(size);
    window->resize(size);
}

double ShownFactor(const QWidget *window) {
    const auto *view =
        window ? window->findChild<ScaleView *>(QStringLiteral("windowScale")) : nullptr;
    return view ? view->factor() : 1.0;
}

} // namespace zorbly
