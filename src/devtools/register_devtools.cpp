/*
 * Ties each behaviour class to the type name used to create it. This has to run before a view asks
 * for one by name, as DebugLabels does with "Label".
 */
#include "devtools/register_devtools.h"

#include "devtools/debug_labels.h"
#include "devtools/label.h"
#include "devtools/new_behaviour_script.h"
#include "devtools/radar.h"
#include "devtools/zeus_input.h"
#include "platform/engine.h"

namespace gd {

void registerDevtools(Engine& engine) {
  engine.registerType<devtools::Label>("Label");
  engine.registerType<devtools::Radar>("Radar");
  engine.registerType<devtools::NewBehaviourScript>("NewBehaviourScript");
  engine.registerType<devtools::ZeusInput>("ZeusInput");
  engine.registerType<devtools::DebugLabels>("DebugLabels");
}

}  // namespace gd
