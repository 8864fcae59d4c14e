// The ships each of the three turns brings, in the order they are announced:
// among ships of equal score the reinforcement list keeps its order, which
// starts as the set-up table's.
#pragma once

#include <string>
#include <vector>

#include "platform/cp932_literal.h"

inline std::string ArrivalText(const char* name) { return std::string(name) + "が作戦に参加します"_sj; }

inline std::vector<std::vector<std::string>> ExpectedArrivals() {
    return {
        {ArrivalText("赤城・加賀"_sj), ArrivalText("古鷹級重巡洋艦"_sj), ArrivalText("妙高級重巡洋艦"_sj),
         ArrivalText("レキシントン・ヨークタウン"_sj), ArrivalText("ペンサコラ級"_sj),
         ArrivalText("ノーザンプトン級重巡洋艦"_sj)},
        {ArrivalText("赤城・加賀"_sj), ArrivalText("蒼龍・飛龍"_sj), ArrivalText("比叡・霧島"_sj),
         ArrivalText("金剛・榛名"_sj), ArrivalText("伊勢・日向"_sj), ArrivalText("長門・陸奥"_sj),
         ArrivalText("古鷹級重巡洋艦"_sj), ArrivalText("妙高級重巡洋艦"_sj), ArrivalText("高雄級重巡洋艦"_sj),
         ArrivalText("最上級重巡洋艦"_sj), ArrivalText("レキシントン・ヨークタウン"_sj),
         ArrivalText("エンタープライズ・サラトガ"_sj), ArrivalText("ペンサコラ級"_sj),
         ArrivalText("ノーザンプトン級重巡洋艦"_sj), ArrivalText("アトランタ級軽巡洋艦"_sj)},
        {ArrivalText("赤城・加賀"_sj), ArrivalText("比叡・霧島"_sj), ArrivalText("金剛・榛名"_sj),
         ArrivalText("古鷹級重巡洋艦"_sj), ArrivalText("妙高級重巡洋艦"_sj), ArrivalText("高雄級重巡洋艦"_sj),
         ArrivalText("最上級重巡洋艦"_sj), ArrivalText("レキシントン・ヨークタウン"_sj),
         ArrivalText("エンタープライズ・サラトガ"_sj), ArrivalText("ノースカロライナ・ワシントン"_sj),
         ArrivalText("ペンサコラ級"_sj), ArrivalText("ノーザンプトン級重巡洋艦"_sj),
         ArrivalText("アトランタ級軽巡洋艦"_sj)},
    };
}
