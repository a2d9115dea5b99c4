#pragma once

// The system's non-client metrics and a cache of the fonts they name: one handle per
// font number, made at its first use and kept until ClearUp.

#include "platform/win32/Metrics.h"

#include <QVariant>

#include <array>

enum eFontNum : std::int32_t {
    FontIconTitle = 1,
    FontCaption = 2,
    FontSmallCaption = 3,
    FontMenu = 4,
    FontStatus = 5,
    FontMessage = 6,
};

class cNCMetrics {
public:
    cNCMetrics() = default;
    ~cNCMetrics();
    cNCMetrics(const cNCMetrics&) = delete;
    cNCMetrics& operator=(const cNCMetrics&) = delete;

    // ClearUp, then the metrics and, when they could be read, the icon-title font. True
    // when both reads succeed; what could not be read keeps its earlier value.
    bool GetMetrics();

    // The cached font of that number (1 to 6), 0 for other numbers.
    win32::HFONT FontHandle(std::int32_t eFontNum);
    // A new font, not cached, that the caller deletes: the font with weight 700, or
    // 900 when it is already 700 or heavier. 0 for other numbers.
    win32::HFONT BoldenedFontHandle(std::int32_t eFontNum) const;

    std::int32_t CaptionHeight() const { return ncm_.iCaptionHeight; }
    std::int32_t CaptionWIdth() const { return ncm_.iCaptionWidth; }
    std::int32_t MenuHeight() const { return ncm_.iMenuHeight; }
    std::int32_t MenuWidth() const { return ncm_.iMenuWidth; }
    std::int32_t ScrollHeight() const { return ncm_.iScrollHeight; }
    std::int32_t ScrollWidth() const { return ncm_.iScrollWidth; }
    std::int32_t SMCaptionHeight() const { return ncm_.iSmCaptionHeight; }
    std::int32_t SMCaptionWIdth() const { return ncm_.iSmCaptionWidth; }
    std::int32_t BorderWidth() const { return ncm_.iBorderWidth; }

    // Deletes the cached fonts; returns an empty value.
    QVariant ClearUp();

private:
    const win32::LOGFONTA* logFont(std::int32_t eFontNum) const;

    win32::NONCLIENTMETRICSA ncm_;
    win32::LOGFONTA iconTitle_;
    std::array<win32::HFONT, 6> fonts_{};
};
