#include "game_frame.h"

#include <cstring>

GameFrame g_game;

GameFrame::GameFrame() = default;

GameFrame::~GameFrame() { Teardown(); }

void GameFrame::Teardown() {
    m_audio.Shutdown();
    m_moviePlayer.Teardown();
    // The background music and the title segment live until the process
    // ends; nothing releases them.
}

void GameFrame::ResetForTests() {
    Teardown();
    m_titleSegment = nullptr;
    m_hwnd = nullptr;
    std::memset(m_reinforcements, 0, sizeof(m_reinforcements));
    m_reinforcementCount = 0;
    m_musicPerformance = nullptr;
    m_musicAudioPath = nullptr;
    m_musicLoader = nullptr;
    for (auto*& segment : m_musicSegments) segment = nullptr;
}
