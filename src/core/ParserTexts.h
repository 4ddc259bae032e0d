#pragma once

#include <QTranslator>

namespace Qelvo {

/**
 * Brazilian Portuguese for the texts Qt's command-line parser writes itself
 * (its errors and the headings of the help), so the tool never answers in
 * English where it is not, and in the same words whether or not the system
 * has Qt's own translation (qtbase_pt_BR).
 */
class ParserTexts final : public QTranslator
{
public:
    using QTranslator::QTranslator;
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* sourceText, const char* disambiguation = nullptr,
        int n = -1) const override;
};

} // namespace Qelvo
