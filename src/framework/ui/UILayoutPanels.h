/*
 * Maps a panel's name to the path of its layout through a table fixed at compile time and a linear
 * search over it. A caller that knows only a name can get the path here and then open the panel
 * with both. The pairs are written out by hand because the constants follow no single naming
 * pattern: CommonSingleOkTipName goes with CommonSingleOkTipNameUI, LockUIName with LockPath. A
 * new panel needs its own row, or the search reports it as unknown even though its constants
 * exist. The entries are views of the constants' text, so the table holds no copies.
 */
#pragma once

#include <optional>
#include <string_view>
#include <utility>

#include "framework/ui/UILayoutConstants.h"

namespace folimo {

// Every panel of UILayoutConstants as its name and its layout, for opening a panel by name.
inline constexpr std::pair<std::string_view, std::string_view> kUILayoutPanels[] = {
    {UILayoutConstants::LoginEmailUINames, UILayoutConstants::LoginEmailUIPaths},
    {UILayoutConstants::CreatAccountTipUIName, UILayoutConstants::CreatAccountTipUIPath},
    {UILayoutConstants::CommonToastUIName, UILayoutConstants::CommonToastUIPath},
    {UILayoutConstants::CommonToastUIByKeyName, UILayoutConstants::CommonToastUIByKeyPath},
    {UILayoutConstants::AgreementTipUIName, UILayoutConstants::AgreementTipUIPath},
    {UILayoutConstants::LoginRegisterUIName, UILayoutConstants::LoginRegisterPathdele},
    {UILayoutConstants::RegisterPassworUiName, UILayoutConstants::RegisterPasswordPath},
    {UILayoutConstants::SetPasswordUIName, UILayoutConstants::SetPasswordPath},
    {UILayoutConstants::ExistsAccountTipName, UILayoutConstants::ExistsAccountTipPath},
    {UILayoutConstants::StartPanelName, UILayoutConstants::StartPanelPath},
    {UILayoutConstants::CreatAccountNewName, UILayoutConstants::CreatAccountNewPath},
    {UILayoutConstants::LoginAccountNewName, UILayoutConstants::LoginAccountNewPath},
    {UILayoutConstants::ResetPasswordPhoneUIName, UILayoutConstants::ResetPasswordPhoneUIPath},
    {UILayoutConstants::ResetPasswordEmailUiName, UILayoutConstants::ResetPasswordEmailUIPath},
    {UILayoutConstants::SetPasswordNewUIName, UILayoutConstants::SetPasswordNewUIPath},
    {UILayoutConstants::LoginOrCreatNewUIName, UILayoutConstants::LoginOrCreatNewUIPath},
    {UILayoutConstants::MainUIName, UILayoutConstants::MainUIPath},
    {UILayoutConstants::QuarnPlayerUIName, UILayoutConstants::QuarnPlayer},
    {UILayoutConstants::SignName, UILayoutConstants::SignUIPath},
    {UILayoutConstants::SignRuleUIName, UILayoutConstants::SignRuleUIPath},
    {UILayoutConstants::SignRecordsUIName, UILayoutConstants::SignRecordsUIPath},
    {UILayoutConstants::GiftTipsUIName, UILayoutConstants::GiftTipsUIPath},
    {UILayoutConstants::LockUIName, UILayoutConstants::LockPath},
    {UILayoutConstants::WaitLoadPanelUIName, UILayoutConstants::WaitLoadPanelUIPath},
    {UILayoutConstants::libraryUIName, UILayoutConstants::LibraryUIPath},
    {UILayoutConstants::SearchName, UILayoutConstants::SearchPath},
    {UILayoutConstants::SettingsPanelUIName, UILayoutConstants::SettingsPanelUIPath},
    {UILayoutConstants::StudentSettingsPanelUIName, UILayoutConstants::StudentSettingsPanelUIPath},
    {UILayoutConstants::AccountDataName, UILayoutConstants::AccountDataUIPath},
    {UILayoutConstants::QuitLoginName, UILayoutConstants::QuitLoginUIPath},
    {UILayoutConstants::SettlementName, UILayoutConstants::SettlementPath},
    {UILayoutConstants::HeartAwardName, UILayoutConstants::HeartAwardPath},
    {UILayoutConstants::AccountUserAwardLimitName, UILayoutConstants::AccountUserAwardLimitPath},
    {UILayoutConstants::NetWorkTipName, UILayoutConstants::NetWorkTipUIPath},
    {UILayoutConstants::CommonSingleOkTipName, UILayoutConstants::CommonSingleOkTipNameUI},
    {UILayoutConstants::UpdatePanelUIName, UILayoutConstants::UpdatePanelUIPath},
    {UILayoutConstants::OpenBookWaitTipUIName, UILayoutConstants::OpenBookWaitTipUIPath},
    {UILayoutConstants::GetEquitySuccNewName, UILayoutConstants::GetEquitySuccnewPath},
    {UILayoutConstants::SignUpTipName, UILayoutConstants::SignUpTipPath},
    {UILayoutConstants::DownloadNetworkTipName, UILayoutConstants::DownloadNetworkTipPath},
    {UILayoutConstants::GuideLangUIName, UILayoutConstants::GuideLangUIPath},
    {UILayoutConstants::GuideUIName, UILayoutConstants::GuideUIPath},
    {UILayoutConstants::OperationDetectionUIName, UILayoutConstants::OperationDetectionUI},
    {UILayoutConstants::GuideIndulgeUIName, UILayoutConstants::GuideIndulgeUI},
    {UILayoutConstants::FreeSecondPageName, UILayoutConstants::FreeSecondPage},
    {UILayoutConstants::ProjectSecondPageName, UILayoutConstants::ProjectSecondPage},
    {UILayoutConstants::RankPageCollectionName, UILayoutConstants::RankPageCollectionPath},
    {UILayoutConstants::WebViewMaskUIName, UILayoutConstants::WebViewMaskUI},
    {UILayoutConstants::AdsForBigWindowName, UILayoutConstants::AdsForBigWindow},
    {UILayoutConstants::AdsForSmallWindowName, UILayoutConstants::AdsForSmallWindow},
    {UILayoutConstants::RankUIName, UILayoutConstants::RankUIPath},
    {UILayoutConstants::AtlasUIName, UILayoutConstants::AtlasUIPath},
    {UILayoutConstants::AtlasGetUIName, UILayoutConstants::AtlasGetUIPath},
    {UILayoutConstants::AtlasExplainUIName, UILayoutConstants::AtlasExplainUIPath},
    {UILayoutConstants::BookDownWaitName, UILayoutConstants::BookDownWait},
    {UILayoutConstants::ShareShotUIName, UILayoutConstants::ShareShotUI},
    {UILayoutConstants::RegisterShareTipName, UILayoutConstants::RegisterShareTipUI},
    {UILayoutConstants::WebPanelName, UILayoutConstants::WebPanelPath},
    {UILayoutConstants::LiuZiUIName, UILayoutConstants::LiuZiUIPath},
    {UILayoutConstants::LiuziSuccessName, UILayoutConstants::LiuziSuccessPath},
    {UILayoutConstants::ReportRuleName, UILayoutConstants::ReportRulePath},
    {UILayoutConstants::ReportShareName, UILayoutConstants::ReportSharePath},
    {UILayoutConstants::ReportBooksName, UILayoutConstants::ReportBooksPath},
    {UILayoutConstants::MyBooksUIName, UILayoutConstants::MyBooksUIPath},
    {UILayoutConstants::VipLikeBookSucName, UILayoutConstants::VipLikeBookSucPath},
    {UILayoutConstants::StudentSelUIName, UILayoutConstants::StudentSelUIPath},
    {UILayoutConstants::ConnectClassUIName, UILayoutConstants::ConnectClassUIPath},
    {UILayoutConstants::ConnectClassUI2Name, UILayoutConstants::ConnectClassUIPath2},
    {UILayoutConstants::DeletePathName, UILayoutConstants::DeletePath},
    {UILayoutConstants::DeleteOverUIPathName, UILayoutConstants::DeleteOverUIPath},
    {UILayoutConstants::StartPanelNameNew, UILayoutConstants::StartPanelPathNew},
    {UILayoutConstants::StudentLoginUIName, UILayoutConstants::StudentLoginUIPath},
    {UILayoutConstants::StudentSeatSelectName, UILayoutConstants::StudentseatSelectPath},
    {UILayoutConstants::StudentAccountMainUIName, UILayoutConstants::StudentAccountMainUI},
    {UILayoutConstants::StudnetNoClassTipUIName, UILayoutConstants::StudnetNoClassTipUIPath},
    {UILayoutConstants::StudentReadOverUIName, UILayoutConstants::StudentReadOverUIPath},
};

// The layout of the panel called name; none when no panel has that name.
constexpr std::optional<std::string_view> PanelLayoutPath(std::string_view name) {
    // Names are compared by their characters, case included, so a name built at run time matches
    // as well as the constant itself. The first match wins: a second row with the same name would
    // never be reached, so names must stay unique. The cost grows with the position in the table;
    // MainUIName, in the seventeenth row, is found after sixteen failed comparisons, and an
    // unknown name is compared with every row. The returned view points at the constant's text and
    // not at the argument, so it stays valid after the caller's name is gone.
    for (const auto& [panel, path] : kUILayoutPanels)
        if (panel == name) return path;
    // An empty optional is distinct from a path that is itself empty, so the caller can tell an
    // unknown name from a listed panel. It must be tested before it is dereferenced. Because the
    // function is constexpr, a lookup of a fixed name can also be checked at compile time, for
    // instance in a static_assert.
    return std::nullopt;
}

}  // namespace folimo
