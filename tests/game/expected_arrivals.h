// The ships each of the three turns brings, in the order they are announced:
// among ships of equal score the reinforcement list keeps its order, which
// starts as the set-up table's.
#pragma once

#include <string>
#include <vector>

#include "fakes/cp932.h"

// The announcement of a ship named in UTF-8, as the game shows it in code page 932.
inline std::string ArrivalText(const char* name) {
    return Sj((std::string(name) + "が作戦に参加します").c_str());
}

inline std::vector<std::vector<std::string>> ExpectedArrivals() {
    return {
        {ArrivalText("赤城・加賀"), ArrivalText("古鷹級重巡洋艦"), ArrivalText("妙高級重巡洋艦"),
         ArrivalText("レキシントン・ヨークタウン"), ArrivalText("ペンサコラ級"),
         ArrivalText("ノーザンプトン級重巡洋艦")},
        {ArrivalText("赤城・加賀"), ArrivalText("蒼龍・飛龍"), ArrivalText("比叡・霧島"),
         ArrivalText("金剛・榛名"), ArrivalText("伊勢・日向"), ArrivalText("長門・陸奥"),
         ArrivalText("古鷹級重巡洋艦"), ArrivalText("妙高級重巡洋艦"), ArrivalText("高雄級重巡洋艦"),
         ArrivalText("最上級重巡洋艦"), ArrivalText("レキシントン・ヨークタウン"),
         ArrivalText("エンタープライズ・サラトガ"), ArrivalText("ペンサコラ級"),
         ArrivalText("ノーザンプトン級重巡洋艦"), ArrivalText("アトランタ級軽巡洋艦")},
        {ArrivalText("赤城・加賀"), ArrivalText("比叡・霧島"), ArrivalText("金剛・榛名"),
         ArrivalText("古鷹級重巡洋艦"), ArrivalText("妙高級重巡洋艦"), ArrivalText("高雄級重巡洋艦"),
         ArrivalText("最上級重巡洋艦"), ArrivalText("レキシントン・ヨークタウン"),
         ArrivalText("エンタープライズ・サラトガ"), ArrivalText("ノースカロライナ・ワシントン"),
         ArrivalText("ペンサコラ級"), ArrivalText("ノーザンプトン級重巡洋艦"),
         ArrivalText("アトランタ級軽巡洋艦")},
    };
}
