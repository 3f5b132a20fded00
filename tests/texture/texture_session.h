// A host session with the real texture plug-in started on a document the test builds: a source
// gradient as the current fill, the plug-in's parameter block to set values in, a filter call
// opened as the menu opens one, scripted draws, and the built style and gradients to check.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/document/document.h"
#include "host/runtime/host_session.h"
#include "tests/support/gradient_stops.h"
#include "texture/texture_params.h"

namespace nql::testing {

// Draws of the line gradient builder with every pass let through (create chance 1): one per end
// stop and per pass, two per channel of every jittered stop. `pass` and `sign` are the values
// scripted for those draws, `amount` for the jitter amounts.
std::vector<float> lineDraws(int channels, int passes, float pass = 0.5f, float sign = 0.25f,
                             float amount = 0.0f);
// The same for start and end colours of different kinds.
std::vector<float> mixedLineDraws(int startChannels, int endChannels, int passes);
void append(std::vector<float>& draws, const std::vector<float>& more);

class TextureSession {
  public:
    // A document of the colour model; with stops, a gradient of them is the current fill.
    explicit TextureSession(doc::ColorModel model = doc::ColorModel::rgb,
                            std::vector<doc::GradientStop> stops = {});
    ~TextureSession();

    host::HostSession session;
    host::PluginRecord* plugin = nullptr;
    host::FilterRecord* filter = nullptr;
    doc::GradientHandle source;  // the gradient of the current fill, if any

    doc::Document& document() { return session.document(); }
    host::RandomSource& random() { return session.random(); }

    doc::GradientHandle addGradient(std::vector<doc::GradientStop> stops);
    void setCurrentFill(doc::Color color);

    // The plug-in's block, made with its first-use values by a cancelled dialog the first time
    // (before any filter call is open).
    TextureParams& params();
    // Opens the filter call (one undo transaction) if none is open.
    void openCall();
    // "AI Go" inside the open filter call, with exactly these draws; checks that the run made
    // all of them and no more.
    void go(const std::vector<float>& draws);
    NqlResult getParameters(host::DialogDriver* driver = nullptr);

    // Alerts and error dialogs the plug-in showed (its own dialog does not count).
    size_t errorsShown();

    // What the run made.
    const doc::ArtStyle* weftblendStyle();
    const doc::ArtStyle* styleOfShape();
    const doc::Path* lastArt();
    // The gradient a style's field is filled with; throws when it has none.
    const doc::Gradient& gradientOf(const doc::PaintField& field);
    const doc::GradientFill& gradientFillOf(const doc::PaintField& field);
    // Line gradient 1 and the gradient-2 fills of the shape's style (the fields after the stroke
    // and the overlay fill, when there is one).
    const doc::PaintField& gradient1Field();
    std::vector<const doc::PaintField*> gradient2Fields();

  private:
    size_t firstGradientField();
};

}  // namespace nql::testing
