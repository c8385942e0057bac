/*
 * Renders a board to PNG in memory and hands the bytes to ReplaceFile, so a drawing or encoding
 * failure leaves the file at the path untouched. Each failing step returns false early, with a
 * sentence in error where the caller passed one.
 */
#include "board_png.h"

#include "picture_judge.h"

#include "pieces/piece_set.h"
#include "platform/data_folder.h"
#include "play/board_render.h"
#include "play/window_profile.h"

#include "files/safe_file.h"

#include <QBuffer>
#include <QImage>

namespace zorbly {

bool WriteBoardPng(const Board &board, const BookLayout &layout, const std::string &path,
                   std::string *error) {
    // Comes before the pieces are loaded and the board is painted, because Qt's font drawing needs
    // the application object to exist.
    EnsureGuiApplication();
    const PieceSet pieces(DataFolder() + QStringLiteral("/pieces/standard"));
    if (!pieces.problems().isEmpty()) {
        if (error)
            *error = "the piece pictures cannot be read: " +
                     pieces.problems().join(QStringLiteral("; ")).toStdString();
        return false;
    }
    // The layout must carry a window here, as the pointer is dereferenced unchecked.
    const QImage image = RenderBoard(*layout.window, board, pieces);
    QByteArray png;
    QBuffer buffer(&png);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG")) {
        if (error)
            *error = "cannot write " + path;
        return false;
    }
    // Through the one safe writer: a picture replaced whole or not at all,
    // never written through a link or into a FIFO.
    UpdateOptions options;
    options.maxBytes = 64u * 1024 * 1024;
    const FileOutcome written = ReplaceFile(path, png.toStdString(), options);
    if (!written.ok()) {
        if (error)
            *error = "cannot write " + path + " (" + written.text(options.maxBytes) + ")";
        return false;
    }
    return true;
}

} // namespace zorbly
