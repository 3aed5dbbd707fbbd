// The surface that every control paints into.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <string_view>

#include "ui/resources/geometry.h"

namespace ui {

class IBitmap;
class IBrush;
class IPath;
class IPen;
class ITextEffect;

// Whether text is smoothed. Off until the program sets it, before its first window.
inline bool TextAntiAlias = false;

// A memory device context with a bitmap of premultiplied pixels. Drawing honours the context's
// origin and clip and keeps the alpha channel right; what cannot be drawn is silently left out.
// UI thread only.
class IRenderContext {
 public:
  static constexpr int kUnlimitedWidth = -1;

  virtual ~IRenderContext() = default;

  virtual HDC GetDC() const = 0;

  // True when there now is a new, transparent bitmap; the same size again keeps the pixels.
  // `flip_bitmap` makes the rows run top-down.
  virtual bool Resize(int width, int height, bool flip_bitmap) = 0;
  virtual std::unique_ptr<IRenderContext> Clone() const = 0;

  // These act on the bitmap, whatever the origin and the clip: see IBitmap.
  virtual void Clear() = 0;
  [[nodiscard]] virtual HBITMAP DetachBitmap() = 0;
  virtual uint8_t* GetBits() const = 0;
  virtual int GetWidth() const = 0;
  virtual int GetHeight() const = 0;
  virtual void ClearAlpha(const Rect& rect, int alpha) = 0;
  virtual void RestoreAlpha(const Rect& rect, const Rect& shadow_padding, int alpha) = 0;

  // Whether the pixels' alpha will be seen. The setter gives the previous value.
  virtual bool IsRenderTransparent() const = 0;
  virtual bool SetRenderTransparent(bool transparent) = 0;

  // Restore goes back to the origin and the clip of the last Save.
  virtual int Save() = 0;
  virtual void Restore() = 0;

  // A positive origin moves later drawing left and up. The setters give the previous origin.
  virtual Point OffsetWindowOrg(Point delta) = 0;
  virtual Point SetWindowOrg(Point origin) = 0;
  virtual Point GetWindowOrg() const = 0;

  // Clips nest. ClearClip drops the innermost, and brings back the origin that it was set under.
  virtual void SetClip(const Rect& rect) = 0;
  virtual void SetRoundClip(const Rect& rect, int width, int height) = 0;
  virtual void ClearClip() = 0;

  virtual bool BitBlt(int x, int y, int width, int height, HDC source, int source_x, int source_y,
                      DWORD raster_operation) = 0;
  virtual bool AlphaBlend(int x, int y, int width, int height, HDC source, int source_x, int source_y, int source_width,
                          int source_height, uint8_t alpha) = 0;

  // Draws `source` of the image into `dest` as a nine-grid whose `corners`, in image pixels, grow
  // with the DPI. Pieces that miss `paint` are skipped. The first form stretches with GDI, the
  // second smoothly with GDI+.
  virtual void DrawImage(const Rect& paint, HBITMAP image, bool alpha_channel, const Rect& dest, const Rect& source,
                         const Rect& corners, uint8_t fade, bool xtiled, bool ytiled) = 0;
  virtual void DrawImage(const Rect& paint, const IBitmap* image, const Rect& dest, const Rect& source,
                         const Rect& corners, uint8_t fade, bool xtiled, bool ytiled) = 0;

  // `alpha` multiplies the colour's own.
  virtual void DrawColor(const Rect& rect, std::wstring_view color_name, uint8_t alpha) = 0;
  virtual void DrawColor(const Rect& rect, Color color, uint8_t alpha) = 0;

  virtual void DrawLine(const IPen& pen, int x1, int y1, int x2, int y2) = 0;
  // From the top-left to the bottom-right point of `line`.
  virtual void DrawLine(const Rect& line, int width, Color color) = 0;
  virtual void DrawBezier(const IPen& pen, int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) = 0;
  virtual void DrawRect(const Rect& rect, int width, Color color) = 0;
  // `corner` is the size of the whole ellipse of which each corner is a quarter.
  virtual void DrawRoundRect(const Rect& rect, Size corner, int width, Color color) = 0;
  virtual void DrawEllipse(const Rect& rect, int width, Color color) = 0;
  virtual void FillEllipse(const Rect& rect, Color color) = 0;
  virtual void DrawPath(const IPath& path, const IPen& pen) = 0;
  virtual void FillPath(const IPath& path, const IBrush& brush) = 0;

  // `style` holds DT_ flags. `line_limit` leaves out a last line that fits only in part. An empty
  // font id means the default font; with an unknown one nothing is drawn.
  virtual void DrawText(const Rect& rect, std::wstring_view text, Color color, std::wstring_view font_id, UINT style,
                        uint8_t fade, bool line_limit) = 0;
  virtual void DrawTextWithEffect(const Rect& rect, std::wstring_view text, Color color, std::wstring_view font_id,
                                  UINT style, ITextEffect& effect, bool line_limit) = 0;
  // Needs no bitmap. `width` may be kUnlimitedWidth.
  virtual Rect MeasureText(std::wstring_view text, std::wstring_view font_id, UINT style, int width) = 0;
};

// Clips a render context for the length of a scope, unless `clip` is false.
class AutoClip {
 public:
  AutoClip(IRenderContext& context, const Rect& rect, bool clip = true) : context_(clip ? &context : nullptr) {
    if (clip) context.SetClip(rect);
  }
  AutoClip(IRenderContext& context, const Rect& rect, Size round, bool clip = true)
      : context_(clip ? &context : nullptr) {
    if (clip) context.SetRoundClip(rect, round.cx, round.cy);
  }
  ~AutoClip() {
    if (context_) context_->ClearClip();
  }
  AutoClip(const AutoClip&) = delete;
  AutoClip& operator=(const AutoClip&) = delete;

 private:
  IRenderContext* const context_;
};

}  // namespace ui
