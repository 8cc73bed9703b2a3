// Range.CopyPicture: the range drawn as its cells look, put on the system clipboard.
#include "automation/objects.h"
#include "clipboard_picture.h"
#include "grid_painter.h"
#include "model_snapshot.h"
#include "render_hooks.h"

namespace {

constexpr long kXlScreen = 1;
constexpr long kXlPrinter = 2;
constexpr long kXlPicture = -4147;
constexpr long kXlBitmap = 2;

} // namespace

// Both appearances draw the screen's look, and both formats give a bitmap: the picture
// is the same whichever way a caller asks for it.
HRESULT CopyRangePicture(const std::shared_ptr<Sheet>& sheet, const Area& area, long appearance,
                         long format) {
    return Guarded([&]() -> HRESULT {
        if (!sheet || !sheet->IsAlive())
            return kErrObjectGone;
        if (appearance != kXlScreen && appearance != kXlPrinter)
            return E_INVALIDARG;
        if (format != kXlPicture && format != kXlBitmap)
            return E_INVALIDARG;
        if (!area.IsValid())
            return E_INVALIDARG;
        const SnapshotArea drawn = SnapshotAreaOf(area);
        const SheetSnapshot snapshot = SnapshotOfSheet(*sheet, area);
        const SIZE size = AreaPixelSize(snapshot, drawn);
        if (!IsAcceptablePictureSize(size.cx, size.cy))
            return kErrTooLarge;
        const Picture picture = PictureOfArea(snapshot, drawn);
        if (picture.empty())
            return E_OUTOFMEMORY;
        return PutPictureOnClipboard(nullptr, picture);
    });
}
