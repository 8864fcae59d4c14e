// The fixture of the renderer's tests: game and renderer statics at their
// start-up values, a recording device and in-memory model and image files.
#pragma once

#include <gtest/gtest.h>

#include "fakes/fake_message_box.h"
#include "fakes/fake_model_files.h"
#include "fakes/recording_device.h"
#include "render/renderer.h"
#include "render/renderer_globals.h"
#include "support/game_test.h"

class RendererTest : public GameTest {
protected:
    // Every model of the mesh table with one untextured material.
    void AddAllModels() {
        for (const char* path : kModels) models.Add(path, {""});
    }

    static constexpr const char* kModels[] = {
        "data\\map.x",          "data\\map2.x",    "data\\hani.x",       "data\\cursor.x",
        "data\\world.x",        "data\\moveend.x", "data\\J_Landship.x", "data\\J_Carrier.x",
        "data\\J_BattleShip.x", "data\\J_Base.x",  "data\\A_Landship.x", "data\\A_Carrier.x",
        "data\\A_Battleship.x", "data\\A_Base.x",
    };

    Renderer renderer;
    fakes::RecordingDevice device;
    fakes::FakeMessageBox boxes;
    fakes::FakeMeshFiles models;
    fakes::FakeImages images;
};
