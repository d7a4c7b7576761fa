// ViewTemplates: the title and play screens, registered by name for the settings asset.
#pragma once

namespace content {

// Registers "TitleView" and "MainView" with the template registry.
void RegisterViewTemplates();

}  // namespace content
