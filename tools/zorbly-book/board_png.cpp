#include "board_png.h"

#include "picture_judge.h"

#include "pieces/piece_set.h"
#include "platform/data_folder.h"
#include "play/board_render.h"
#include "play/window_profile.h"

#include <QImage>

namespace zorbly {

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
    const QImage image = RenderBoard(*layout.window, board, pieces);
    if (!image.save(QString::fromStdString(path), "PNG")) {
        if (error)
            *error = "cannot write " + path;
        return false;
    }
    return true;
}

} // namespace zorbly
