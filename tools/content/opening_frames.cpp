// Draws the frames of the opening-song cartoon as numbered PNG files (0000.png, 0001.png, ...).
//
//   zorbly-opening-frames --pieces assets/pieces/standard --out frames [--size 320x240]
//                         [--fps 15] [--seconds 20]
//
// The story runs on the song's beat (120 a minute, so a beat is half a second): the board bounces
// up and the title drops in letter by letter during the intro, White's figures hop onto their
// squares one to a beat in the order of the set-up song, the pawns twice as fast, the cheese
// slides in, everybody dances, and the title comes back big. The figures are the program's own SVG
// pictures; when a picture is missing a plain stand-in is drawn, so the cartoon can be made before
// the art exists.

#include <QColor>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QSvgRenderer>
#include <QTextStream>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace zorbly {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kBeat = 0.5;

// Timeline, in seconds from the first frame; the music's melody starts after a one-bar intro.
constexpr double kTitleUp = 2.2;  // the big title moves up out of the way
constexpr double kFirstHop = 1.5; // the first figure leaves the edge of the picture
constexpr double kHopTime = 1.0;  // each hop lasts two beats and lands on a beat
constexpr double kPawnGap = 0.25; // the pawns come in twice as fast, a half beat apart
constexpr double kCheeseStart = 8.5;
constexpr double kDanceStart = 9.5;
constexpr double kKnightOut = 10.6; // the knight's little L-shaped outing
constexpr double kKnightBack = 11.8;
constexpr double kZoomIn = 9.6;       // the camera moves close to the dancing figures,
constexpr double kPanToCheese = 12.8; // then over to the cheese,
constexpr double kZoomOut = 14.3;     // and back out for the finale
constexpr double kZoom = 1.8;
constexpr double kCheeseSize = 1.25; // the cheese is the star: a little bigger than the rest
constexpr double kFinale = 15.0;

double clamp01(double v) {
    return std::clamp(v, 0.0, 1.0);
}

double easeOutBounce(double u) {
    u = clamp01(u);
    const double n = 7.5625;
    const double d = 2.75;
    if (u < 1 / d)
        return n * u * u;
    if (u < 2 / d) {
        u -= 1.5 / d;
        return n * u * u + 0.75;
    }
    if (u < 2.5 / d) {
        u -= 2.25 / d;
        return n * u * u + 0.9375;
    }
    u -= 2.625 / d;
    return n * u * u + 0.984375;
}

double easeOutBack(double u) {
    u = clamp01(u);
    const double c = 1.70158;
    const double v = u - 1;
    return 1 + (c + 1) * v * v * v + c * v * v;
}

double easeInOut(double u) {
    u = clamp01(u);
    return u * u * (3 - 2 * u);
}

// The figures' pictures, by the names of the SVG files without ".svg" ("white-king", ...).
class PieceArt {
public:
    explicit PieceArt(const QString &folder) {
        const QStringList names = {"white-king",   "white-queen", "white-rook", "white-bishop",
                                   "white-knight", "white-pawn",  "black-king"};
        for (const QString &name : names) {
            const QString file = QDir(folder).filePath(name + ".svg");
            if (!QFileInfo::exists(file))
                continue;
            auto svg = std::make_shared<QSvgRenderer>(file);
            if (svg->isValid())
                m_svgs.insert(name, svg);
        }
    }

    int found() const { return static_cast<int>(m_svgs.size()); }

    // Draws the figure with the middle of its feet at `foot`, `height` pixels tall. `squash`
    // below 1 makes it flatter and wider, as when it lands from a hop; `angle` tilts it about
    // its feet.
    void draw(QPainter &p, const QString &name, QPointF foot, double height, double squash = 1,
              double angle = 0) const {
        const double sx = 1 / std::sqrt(squash);
        p.save();
        p.translate(foot);
        p.rotate(angle);
        p.scale(sx, squash);
        const auto it = m_svgs.find(name);
        if (it != m_svgs.end()) {
            const QSizeF natural = (*it)->viewBoxF().size();
            const double width = height * natural.width() / natural.height();
            (*it)->render(&p, QRectF(-width / 2, -height, width, height));
        } else {
            drawStandIn(p, name, height);
        }
        p.restore();
    }

private:
    // A plain figure: a round-topped body and a head with the piece's own hat; the cheese is a
    // yellow wedge with holes. Drawn in a box `height` tall with the feet at the origin.
    static void drawStandIn(QPainter &p, const QString &name, double height) {
        const double u = height / 200;
        p.setPen(QPen(QColor(32, 32, 32), 3 * u, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        if (name == "black-king") {
            QPolygonF wedge;
            wedge << QPointF(-46 * u, -50 * u) << QPointF(44 * u, -62 * u)
                  << QPointF(44 * u, -2 * u) << QPointF(-46 * u, -2 * u);
            p.setBrush(QColor(255, 179, 0));
            p.drawPolygon(wedge);
            p.setBrush(QColor(224, 134, 0));
            p.drawEllipse(QPointF(-25 * u, -20 * u), 7 * u, 7 * u);
            p.drawEllipse(QPointF(20 * u, -35 * u), 5 * u, 5 * u);
            p.drawEllipse(QPointF(28 * u, -14 * u), 4 * u, 4 * u);
            return;
        }
        QPainterPath body;
        body.moveTo(-34 * u, 0);
        body.quadTo(-30 * u, -60 * u, -16 * u, -92 * u);
        body.lineTo(16 * u, -92 * u);
        body.quadTo(30 * u, -60 * u, 34 * u, 0);
        body.closeSubpath();
        p.setBrush(QColor(255, 250, 240));
        p.drawPath(body);
        p.setBrush(QColor(255, 217, 184));
        p.drawEllipse(QPointF(0, -112 * u), 20 * u, 20 * u);
        p.setBrush(QColor(255, 204, 31));
        if (name == "white-king") {
            p.drawRect(QRectF(-18 * u, -150 * u, 36 * u, 18 * u));
            p.drawRect(QRectF(-4 * u, -172 * u, 8 * u, 24 * u));
            p.drawRect(QRectF(-12 * u, -166 * u, 24 * u, 8 * u));
        } else if (name == "white-queen") {
            QPolygonF crown;
            crown << QPointF(-20 * u, -132 * u) << QPointF(-22 * u, -158 * u)
                  << QPointF(-10 * u, -144 * u) << QPointF(0, -162 * u) << QPointF(10 * u, -144 * u)
                  << QPointF(22 * u, -158 * u) << QPointF(20 * u, -132 * u);
            p.drawPolygon(crown);
        } else if (name == "white-rook") {
            p.setBrush(QColor(160, 160, 170));
            p.drawRect(QRectF(-20 * u, -150 * u, 40 * u, 18 * u));
            for (int i = 0; i < 3; ++i)
                p.drawRect(QRectF((-20 + 15 * i) * u, -162 * u, 10 * u, 12 * u));
        } else if (name == "white-bishop") {
            p.setBrush(QColor(230, 60, 60));
            p.drawEllipse(QPointF(0, -142 * u), 14 * u, 22 * u);
        } else if (name == "white-knight") {
            p.setBrush(QColor(150, 100, 60));
            QPolygonF ears;
            ears << QPointF(-16 * u, -124 * u) << QPointF(-10 * u, -152 * u) << QPointF(0, -130 * u)
                 << QPointF(10 * u, -152 * u) << QPointF(16 * u, -124 * u);
            p.drawPolygon(ears);
        } else {
            p.setBrush(QColor(60, 160, 230));
            p.drawEllipse(QPointF(0, -134 * u), 12 * u, 8 * u);
        }
        p.setBrush(QColor(32, 32, 32));
        p.drawEllipse(QPointF(-7 * u, -114 * u), 2.5 * u, 3 * u);
        p.drawEllipse(QPointF(7 * u, -114 * u), 2.5 * u, 3 * u);
    }

    QHash<QString, std::shared_ptr<QSvgRenderer>> m_svgs;
};

struct Figure {
    QString name;
    int file;        // 1 to 8 from the left
    int rank;        // 1 at the bottom
    double hopStart; // when it leaves the edge of the picture
    bool fromLeft;
};

class Cartoon {
public:
    Cartoon(QSize size, const PieceArt &art) : m_size(size), m_art(art) {
        // The squares are a multiple of 8 pixels and the board starts on a multiple of 16, so
        // that the edges of the squares fall on the edges of the JPEG blocks: a plain square
        // then costs almost nothing to store and the whole cartoon stays small.
        m_square = std::max(16.0, std::floor(size.height() * 0.8 / 8 / 8) * 8);
        m_boardLeft = std::floor((size.width() - 8 * m_square) / 2 / 16) * 16;
        m_boardTop = std::floor((size.height() - 8 * m_square - 8) / 16) * 16;
        m_band = m_boardTop;

        // One figure a beat, in the order the set-up song names them, then the eight pawns.
        const QStringList backRank = {"white-rook", "white-knight", "white-bishop", "white-queen",
                                      "white-king", "white-bishop", "white-knight", "white-rook"};
        for (int f = 1; f <= 8; ++f)
            m_figures.push_back({backRank[f - 1], f, 1, kFirstHop + (f - 1) * kBeat, f <= 4});
        for (int f = 1; f <= 8; ++f)
            m_figures.push_back(
                {"white-pawn", f, 2, kFirstHop + 8.5 * kBeat + (f - 1) * kPawnGap, true});

        m_titleFont = QFont("Comic Sans MS");
        m_titleFont.setBold(true);
        m_titleFont.setPixelSize(static_cast<int>(std::max(m_band * 0.78, 16.0)));
    }

    QImage frame(double t) const {
        QImage img(m_size, QImage::Format_RGB32);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        drawSky(p, t);
        p.save();
        p.setTransform(camera(t));
        drawBoard(p, t);
        drawPieces(p, t);
        p.restore();
        drawFinale(p, t);
        drawTitle(p, t);
        return img;
    }

private:
    // The whole board is in view except while the figures dance, when the camera comes close,
    // first to the figures and then to the cheese.
    QTransform camera(double t) const {
        const QPointF whole(m_size.width() / 2.0, m_size.height() / 2.0);
        // Close to the figures, the lower edge of the picture meets the lower edge of the board.
        const QPointF figures(m_boardLeft + 4 * m_square,
                              m_boardTop + 8 * m_square + 6 - m_size.height() / (2 * kZoom));
        const QPointF cheese(m_boardLeft + 4.5 * m_square, m_boardTop + 1.2 * m_square);
        double zoom = 1;
        QPointF focus = whole;
        if (t >= kZoomIn && t < kPanToCheese) {
            const double u = easeInOut((t - kZoomIn) / 0.6);
            zoom = 1 + (kZoom - 1) * u;
            focus = whole + (figures - whole) * u;
        } else if (t >= kPanToCheese && t < kZoomOut) {
            zoom = kZoom;
            focus = figures + (cheese - figures) * easeInOut((t - kPanToCheese) / 0.8);
        } else if (t >= kZoomOut) {
            const double u = easeInOut((t - kZoomOut) / 0.7);
            zoom = kZoom + (1 - kZoom) * u;
            focus = cheese + (whole - cheese) * u;
        }
        QTransform tr;
        tr.translate(whole.x(), whole.y());
        tr.scale(zoom, zoom);
        tr.translate(-focus.x(), -focus.y());
        return tr;
    }

    double boardRise(double t) const { return (1 - easeOutBack(t / 0.9)) * m_size.height(); }

    // Where the feet of a figure standing on a square go.
    QPointF squareFoot(double file, double rank, double rise) const {
        return {m_boardLeft + (file - 0.5) * m_square,
                m_boardTop + (8 - rank + 1) * m_square - m_square * 0.12 + rise};
    }

    double figureHeight() const { return m_square * 2.2; }

    void drawSky(QPainter &p, double t) const {
        QLinearGradient sky(0, 0, 0, m_size.height());
        sky.setColorAt(0, QColor(120, 200, 255));
        sky.setColorAt(1, QColor(215, 242, 255));
        p.fillRect(QRect(QPoint(0, 0), m_size), sky);

        // Clouds drift slowly to the left and wrap around.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 230));
        const double w = m_size.width() + 160;
        const double speeds[] = {9, 6, 12};
        const double starts[] = {60, 330, 520};
        const double heights[] = {0.30, 0.55, 0.80};
        for (int i = 0; i < 3; ++i) {
            double x = std::fmod(starts[i] - speeds[i] * t, w);
            if (x < 0)
                x += w;
            x -= 80;
            const double y = m_size.height() * heights[i];
            const double r = m_size.height() * 0.05;
            p.drawEllipse(QPointF(x, y), r * 1.6, r);
            p.drawEllipse(QPointF(x + r * 1.3, y - r * 0.5), r * 1.3, r * 1.1);
            p.drawEllipse(QPointF(x + r * 2.6, y), r * 1.5, r * 0.9);
        }
    }

    void drawBoard(QPainter &p, double t) const {
        const double rise = boardRise(t);
        const QRectF board(m_boardLeft, m_boardTop + rise, 8 * m_square, 8 * m_square);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 60));
        p.drawRoundedRect(board.adjusted(-2, 4, 8, 10), 8, 8);
        p.setBrush(QColor(40, 110, 40));
        p.drawRoundedRect(board.adjusted(-6, -6, 6, 6), 8, 8);
        for (int row = 0; row < 8; ++row) {
            for (int col = 0; col < 8; ++col) {
                const bool light = (row + col) % 2 == 0;
                p.fillRect(QRectF(board.left() + col * m_square, board.top() + row * m_square,
                                  m_square, m_square),
                           light ? QColor(255, 255, 0) : QColor(0, 128, 0));
            }
        }
    }

    // The dance: each beat a wave runs along the files; pawns and back rank take turns.
    double danceHop(const Figure &f, double t) const {
        if (t < kDanceStart)
            return 0;
        const double phase = (t - kDanceStart) / kBeat + f.file * 0.12 + (f.rank == 1 ? 0.5 : 0);
        const double s = std::sin(kPi * phase);
        return s > 0 ? s * m_square * 0.35 : 0;
    }

    void drawPieces(QPainter &p, double t) const {
        const double rise = boardRise(t);
        // A figure in the air keeps its shadow, and its place in the drawing order, on the
        // ground below it.
        struct Placed {
            QString name;
            QPointF ground;
            double lift;
            double squash;
            double angle;
            double size = 1;
        };
        std::vector<Placed> placed;

        for (const Figure &f : m_figures) {
            if (t < f.hopStart)
                continue;
            const QPointF home = squareFoot(f.file, f.rank, rise);
            const double u = (t - f.hopStart) / kHopTime;
            if (u < 1) {
                // A hop in from the edge of the picture: across in a smooth arc.
                const double startX = f.fromLeft ? -m_square : m_size.width() + m_square;
                const double x = startX + (home.x() - startX) * easeInOut(u);
                const double arc = m_square * (1.6 + 0.15 * std::abs(home.x() - startX) / m_square);
                const double stretch = 1 + 0.12 * std::sin(kPi * u);
                placed.push_back({f.name,
                                  {x, home.y()},
                                  arc * std::sin(kPi * u),
                                  stretch,
                                  (f.fromLeft ? 8 : -8) * (1 - u)});
                continue;
            }
            QPointF ground = home;
            double lift = 0;
            double squash = 1;
            const double landed = t - (f.hopStart + kHopTime);
            if (landed < 0.3)
                squash = 1 - 0.22 * std::sin(kPi * landed / 0.3);
            if (f.name == "white-knight" && f.file == 7)
                knightOuting(t, rise, ground, lift, squash);
            lift += danceHop(f, t);
            placed.push_back({f.name, ground, lift, squash, 0});
        }

        if (t >= kCheeseStart) {
            // The cheese slides in from the right along the top row and settles on its square.
            QPointF ground = squareFoot(5, 8, rise);
            const double u = (t - kCheeseStart) / kHopTime;
            double angle = 0;
            double squash = 1;
            if (u < 1) {
                const double startX = m_size.width() + m_square * 1.5;
                ground.setX(startX + (ground.x() - startX) * easeOutBack(u));
                angle = -12 * std::sin(kPi * u);
            } else {
                const double since = t - kCheeseStart - kHopTime;
                angle = 9 * std::sin(2 * kPi * since / (2 * kBeat));
                squash = 1 - 0.06 * std::abs(std::sin(2 * kPi * since / (2 * kBeat)));
            }
            // While the camera is close, the cheese jumps for joy on the beat.
            double lift = 0;
            const double jumps = t - (kPanToCheese + 0.7);
            if (jumps >= 0 && t < kZoomOut)
                lift = m_square * 0.9 * std::abs(std::sin(kPi * jumps / kBeat));
            placed.push_back({"black-king", ground, lift, squash, angle, kCheeseSize});
        }

        // Figures further down the board stand in front.
        std::stable_sort(placed.begin(), placed.end(), [](const Placed &a, const Placed &b) {
            return a.ground.y() < b.ground.y();
        });
        for (const Placed &pl : placed) {
            drawShadow(p, pl.ground, pl.lift, pl.size);
            m_art.draw(p, pl.name, pl.ground - QPointF(0, pl.lift), figureHeight() * pl.size,
                       pl.squash, pl.angle);
        }
    }

    // The g-file knight jumps out to f3 and back again, a knight's move each way.
    void knightOuting(double t, double rise, QPointF &ground, double &lift, double &squash) const {
        if (t < kKnightOut)
            return;
        const QPointF home = ground;
        const QPointF away = squareFoot(6, 3, rise);
        const bool out = t < kKnightBack;
        const QPointF from = out ? home : away;
        const QPointF to = out ? away : home;
        const double start = out ? kKnightOut : kKnightBack;
        const double u = clamp01((t - start) / 0.8);
        ground = from + (to - from) * easeInOut(u);
        lift = m_square * 1.4 * std::sin(kPi * u);
        const double landed = t - start - 0.8;
        if (landed >= 0 && landed < 0.3)
            squash = 1 - 0.22 * std::sin(kPi * landed / 0.3);
    }

    // The shadow shrinks and fades as the figure rises; off the board there is no shadow.
    void drawShadow(QPainter &p, QPointF ground, double lift, double size) const {
        if (ground.x() < m_boardLeft || ground.x() > m_boardLeft + 8 * m_square)
            return;
        const double k = 1 / (1 + lift / (2 * m_square));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, static_cast<int>(50 * k)));
        p.drawEllipse(QPointF(ground.x(), ground.y() - 1), m_square * 0.4 * size * k,
                      m_square * 0.11 * size * k);
    }

    // The last seconds: the board fades back, sparkles twinkle, "Let's play!" appears.
    void drawFinale(QPainter &p, double t) const {
        if (t < kFinale)
            return;
        const double u = clamp01((t - kFinale) / 0.8);
        p.fillRect(QRect(QPoint(0, 0), m_size), QColor(255, 255, 255, static_cast<int>(120 * u)));

        for (int i = 0; i < 14; ++i) {
            const double angle = i * 2 * kPi / 14 + t * 0.4;
            const double rx = m_size.width() * (0.36 + 0.05 * std::sin(i * 1.7));
            const double ry = m_size.height() * (0.30 + 0.05 * std::cos(i * 2.3));
            const QPointF c(m_size.width() / 2 + rx * std::cos(angle),
                            m_size.height() * 0.46 + ry * std::sin(angle));
            const double twinkle = 0.5 + 0.5 * std::sin(t * 6 + i * 1.3);
            drawStar(p, c, m_square * (0.18 + 0.18 * twinkle) * u,
                     i % 3 == 0 ? QColor(255, 120, 170) : QColor(255, 200, 0));
        }

        if (t >= kFinale + 1.5) {
            const double v = easeOutBack((t - kFinale - 1.5) / 0.6);
            QFont font = m_titleFont;
            font.setPixelSize(static_cast<int>(m_size.height() * 0.13));
            const QString text = QStringLiteral("Let's play!");
            const QFontMetricsF fm(font);
            QPainterPath path;
            path.addText(-fm.horizontalAdvance(text) / 2, 0, font, text);
            p.save();
            p.translate(m_size.width() / 2, m_size.height() * 0.8);
            p.scale(v, v);
            p.setPen(QPen(QColor(40, 30, 90), m_size.height() * 0.016, Qt::SolidLine, Qt::RoundCap,
                          Qt::RoundJoin));
            p.setBrush(Qt::NoBrush);
            p.drawPath(path);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(255, 90, 120));
            p.drawPath(path);
            p.restore();
        }
    }

    static void drawStar(QPainter &p, QPointF c, double r, QColor colour) {
        QPolygonF star;
        for (int k = 0; k < 10; ++k) {
            const double a = -kPi / 2 + k * kPi / 5;
            const double rr = k % 2 ? r * 0.45 : r;
            star << c + QPointF(rr * std::cos(a), rr * std::sin(a));
        }
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        p.drawPolygon(star);
    }

    // "Zorbly Chess": the letters drop in one by one, big, in the middle of the picture, then the
    // title moves up above the board, its letters bobbing on the beat; at the finale it comes
    // back to the middle, big again, the letters dancing in a wave.
    void drawTitle(QPainter &p, double t) const {
        const QString title = QStringLiteral("Zorbly Chess");
        const QFontMetricsF fm(m_titleFont);
        const double total = fm.horizontalAdvance(title);

        const double big = m_size.width() * 0.9 / total;
        const QPointF top(m_size.width() / 2.0, m_band * 0.5 + fm.capHeight() / 2);
        const QPointF middle(m_size.width() / 2.0,
                             m_size.height() * 0.45 + big * fm.capHeight() / 2);
        double u = 0; // 0 big in the middle, 1 small at the top
        if (t >= kFinale)
            u = 1 - easeOutBack((t - kFinale) / 0.9);
        else if (t >= kTitleUp)
            u = easeInOut((t - kTitleUp) / 0.6);
        const double scale = big + (1 - big) * u;
        const QPointF centre = middle + (top - middle) * u;

        const QColor letterColours[] = {QColor(255, 210, 0), QColor(255, 140, 40),
                                        QColor(255, 90, 120), QColor(120, 200, 255),
                                        QColor(120, 220, 90)};
        p.save();
        p.translate(centre);
        p.scale(scale, scale);
        double x = -total / 2;
        int visible = 0;
        for (int i = 0; i < title.size(); ++i) {
            const QString letter = title.mid(i, 1);
            const double advance = fm.horizontalAdvance(letter);
            x += advance;
            if (letter == " ")
                continue;
            const int n = visible++;
            const double dropStart = 0.3 + 0.09 * i;
            if (t < dropStart)
                continue;
            const double drop = 1 - easeOutBounce((t - dropStart) / 0.7);
            double y = -drop * (centre.y() / scale + fm.height());
            if (t >= kTitleUp && t < kFinale)
                y -= fm.height() * 0.08 * std::abs(std::sin(kPi * (t / kBeat + n * 0.35)));
            if (t >= kFinale)
                y -= fm.height() * 0.1 * std::max(0.0, std::sin(kPi * (t / kBeat + i * 0.25)));
            QPainterPath path;
            path.addText(x - advance, y, m_titleFont, letter);
            p.setPen(QPen(QColor(40, 30, 90), fm.height() * 0.12, Qt::SolidLine, Qt::RoundCap,
                          Qt::RoundJoin));
            p.setBrush(Qt::NoBrush);
            p.drawPath(path);
            p.setPen(Qt::NoPen);
            p.setBrush(letterColours[n % 5]);
            p.drawPath(path);
        }
        p.restore();
    }

    QSize m_size;
    const PieceArt &m_art;
    double m_band = 0;
    double m_square = 0;
    double m_boardLeft = 0;
    double m_boardTop = 0;
    std::vector<Figure> m_figures;
    QFont m_titleFont;
};

} // namespace
} // namespace zorbly

int main(int argc, char *argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    QCommandLineParser parser;
    parser.setApplicationDescription("Draws the frames of the Zorbly Chess opening cartoon.");
    parser.addHelpOption();
    const QCommandLineOption piecesOpt("pieces", "Folder with the figure SVGs.", "dir");
    const QCommandLineOption outOpt("out", "Folder for the numbered PNG frames.", "dir");
    const QCommandLineOption sizeOpt("size", "Frame size, WIDTHxHEIGHT.", "size", "320x240");
    const QCommandLineOption fpsOpt("fps", "Frames a second.", "fps", "15");
    const QCommandLineOption secondsOpt("seconds", "Length in seconds.", "s", "20");
    const QCommandLineOption onlyOpt("only", "Draw only the frame at this time (seconds).", "t");
    parser.addOptions({piecesOpt, outOpt, sizeOpt, fpsOpt, secondsOpt, onlyOpt});
    parser.process(app);

    QTextStream err(stderr);
    if (!parser.isSet(outOpt)) {
        err << "zorbly-opening-frames: --out is required\n";
        return 2;
    }
    const QStringList wh = parser.value(sizeOpt).split('x');
    const QSize size(wh.value(0).toInt(), wh.value(1).toInt());
    const int fps = parser.value(fpsOpt).toInt();
    const double seconds = parser.value(secondsOpt).toDouble();
    if (size.width() < 160 || size.height() < 120 || fps <= 0 || seconds <= 0) {
        err << "zorbly-opening-frames: bad --size, --fps or --seconds\n";
        return 2;
    }

    const zorbly::PieceArt art(parser.value(piecesOpt));
    if (art.found() < 7)
        err << "zorbly-opening-frames: " << 7 - art.found()
            << " figure picture(s) missing, drawing plain stand-ins for them\n";
    const zorbly::Cartoon cartoon(size, art);

    const QDir out(parser.value(outOpt));
    if (!out.mkpath(".")) {
        err << "zorbly-opening-frames: cannot create " << out.path() << "\n";
        return 1;
    }
    if (parser.isSet(onlyOpt)) {
        const double t = parser.value(onlyOpt).toDouble();
        return cartoon.frame(t).save(out.filePath("only.png")) ? 0 : 1;
    }
    const int frames = static_cast<int>(std::lround(seconds * fps));
    for (int i = 0; i < frames; ++i) {
        const QString name = out.filePath(QString("%1.png").arg(i, 4, 10, QChar('0')));
        if (!cartoon.frame(static_cast<double>(i) / fps).save(name)) {
            err << "zorbly-opening-frames: cannot write " << name << "\n";
            return 1;
        }
    }
    return 0;
}
