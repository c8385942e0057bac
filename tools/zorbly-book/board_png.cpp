#include "board_png.h"

#include "pieces/piece_set.h"
#include "platform/data_folder.h"
#include "play/board_render.h"
#include "play/window_profile.h"

#include <QGuiApplication>
#include <QImage>

#include <cstdlib>

namespace zorbly {

namespace {

// The piece drawings are rendered through Qt's GUI classes, which want an
// application object; the offscreen platform needs no display.
void EnsureGuiApplication() {
    if (QGuiApplication::instance())
        return;
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static int argc = 1;
    static char name[] = "zorbly-book";
    static char *argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
}

} // namespace

bool WriteBoardPng(const Board &board, const BookLayout &layout, const std::string &path,
                   std::string *error) {
    EnsureGuiApplication();
    const PieceSet pieces(DataFolder() + QStringLiteral("/pieces/standard"));
    if (!pieces.problems().isEmpty()) {
        if (error)
            *error = "the piece pictures cannot be read: " +
                     pieces.problems().join(QStringLiteral("; ")).toStdString();
        return false;
    }
    const WindowProfile &profile =
        layout.kind == BookKind::Hub ? WindowProfile::Hub() : WindowProfile::Play();
    const QImage image = RenderBoard(profile, board, pieces);
    if (!image.save(QString::fromStdString(path), "PNG")) {
        if (error)
            *error = "cannot write " + path;
        return false;
    }
    return true;
}

} // namespace zorbly
