// The information screen's controller: the back key and the Back button return to the title.
#include "shell/AboutScreen.h"

#include "interaction/SceneNames.h"
#include "interaction/SoundManager.h"
#include "platform/World.h"

void AboutScreen::update() {
    if (world().input().backKeyDown()) onBack();
}

void AboutScreen::onBack() {
    if (SoundManager::myInstance) SoundManager::myInstance->playSfx(0);
    world().loadScene(SceneNames::TITLE);
}
