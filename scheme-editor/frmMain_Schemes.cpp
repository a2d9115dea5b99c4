// The built-in schemes of File > New: a new document without a file, from the blue,
// red or green scheme.

#include "scheme-editor/frmMain.h"

#include "scheme-editor/Module1.h"

namespace tavik {

void frmMain::mnuBlueIco_Click()
{
    applyBuiltIn(BuiltInScheme::Blue);
}

void frmMain::mnuRedIco_Click()
{
    applyBuiltIn(BuiltInScheme::Red);
}

void frmMain::mnuGreenIco_Click()
{
    applyBuiltIn(BuiltInScheme::Green);
}

// With a language word the program has no texts for, the name and the file label
// stay as they were. Modified is left alone: the question before cleared it.
void frmMain::applyBuiltIn(BuiltInScheme which)
{
    if (!TestMakeProject())
        return;
    DisableUndoRedo();
    CurrentFile.clear();
    const std::optional<BuiltInSchemeTexts> texts = builtInSchemeTexts(which, Language);
    if (texts)
        lblFile.setCaption(texts->newProjectText);
    // The window's load applies the blue scheme before anything is drawn.
    const bool draw = which != BuiltInScheme::Blue || ProjectOpen;
    ColourScheme scheme = Scheme;
    applyBuiltInScheme(scheme, which, Language);
    takeOverScheme(scheme);
    if (!draw)
        return;
    ProjectOpen = true;
    RedrawPreview(QStringLiteral("all"));
}

} // namespace tavik
