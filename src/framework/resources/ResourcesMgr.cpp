/*
 * Passes layout and audio clip requests straight to Resources and keeps no result, so a caller
 * that wants to avoid repeated lookups holds its own.
 */
#include "framework/resources/ResourcesMgr.h"

#include "platform/audio/AudioClip.h"
#include "platform/resources/Resources.h"
#include "platform/runtime/Runtime.h"

namespace folimo {

ResourcesMgr& ResourcesMgr::Instance() { return RuntimeStatic<ResourcesMgr>::Get(); }

const Node* ResourcesMgr::LoadPanelObject(std::string_view path) { return Resources::LoadLayout(path); }

std::shared_ptr<AudioClip> ResourcesMgr::LoadAudioClip(std::string_view path) { return Resources::LoadAudioClip(path); }

}  // namespace folimo
