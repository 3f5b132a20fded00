// A host session with the real effects plug-in started on a document the test builds: selected
// paths filled with gradients, a filter call opened as the menu opens one, and the parameter
// block the plug-in keeps, so tests can set values, script the draws and send "AI Go".
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "effects/effects_params.h"
#include "host/document/document.h"
#include "host/runtime/host_session.h"
#include "shell/plugin_globals.h"
#include "tests/effects/dialog_user.h"
#include "tests/support/gradient_stops.h"

namespace nql::testing {

// `count` RGB stops spread evenly from 0 to 100, stop i coloured (i/10, 0.5, 1 - i/10).
std::vector<doc::GradientStop> evenStops(int count);

class EffectsSession {
  public:
    explicit EffectsSession(doc::ColorModel model = doc::ColorModel::rgb);
    ~EffectsSession();

    host::HostSession session;
    host::PluginRecord* plugin = nullptr;
    host::FilterRecord* filter = nullptr;

    doc::Document& document() { return session.document(); }
    host::RandomSource& random() { return session.random(); }

    doc::GradientHandle addGradient(std::vector<doc::GradientStop> stops,
                                    doc::GradientType type = doc::GradientType::linear);
    // A selected rectangle filled with the gradient at the given placement.
    doc::ArtHandle addGradientPath(doc::GradientHandle gradient, doc::GradientFill placement = {});
    doc::ArtHandle addFlatPath(doc::Color color, bool selected = true);
    doc::SwatchHandle addSwatch(doc::Color color);

    // Opens the filter call (one undo transaction) and answers "AI Get Parameters" with OK, or
    // Cancel; the dialog's initialisation collects the selection and runs the first preview.
    NqlResult openDialog(bool cancel = false);
    // Opens the filter call and the dialog, lets `actions` play the user, then presses OK (or
    // Cancel) unless the actions ended the dialog.
    NqlResult useDialog(const std::function<void(DialogUser&)>& actions, bool cancel = false);
    // The dialog with "Preview" turned off, then OK: the block the plug-in keeps, for the test
    // to set before "AI Go", which then takes the first preview back and runs on it.
    EffectsParams& acceptDialog();
    // The plug-in's parameter block; null before the first "AI Get Parameters".
    EffectsParams* params();
    // "AI Go" on the stored block, inside the open filter call.
    NqlResult go();
    // Closes the filter call.
    void commit();

    // Scripts the draws of the next run, and checks afterwards that it made exactly these.
    void script(const std::vector<float>& draws);
    void expectAllDrawsMade();

    PluginGlobals* globals();
    const doc::Path& pathOf(doc::ArtHandle art);
    const doc::GradientFill& fillOf(doc::ArtHandle art);
    std::vector<doc::GradientStop> stopsOf(doc::ArtHandle art);

  private:
    size_t scriptedDraws_ = 0;
};

// Same position, midpoint, colour kind and channels (within a single-precision rounding).
void expectStop(const doc::GradientStop& actual, const doc::GradientStop& expected,
                const std::string& context);
void expectStops(const std::vector<doc::GradientStop>& actual,
                 const std::vector<doc::GradientStop>& expected);

}  // namespace nql::testing
