#include "media/TAlSoundInfo.h"

#include <algorithm>

#include "app/File.h"
#include "app/TLog.h"
#include "app/XmlHelpers.h"
#include "media/TAlDevice.h"

TAlSoundInfo::~TAlSoundInfo()
{
    CloseStream();
}

void TAlSoundInfo::Load(const TiXmlElement* element, bool openNow)
{
    mId = GetXmlString(element, "id");
    mLoopCount = GetXmlInt(element, "loop", 1);
    mPlaysLeft = mLoopCount;
    mVolume = GetXmlFloat(element, "volume", 1.0f);
    mDelay = GetXmlFloat(element, "delay", 0.0f);
    mStreamed = GetXmlBool(element, "streamed", true);
    std::string name = GetXmlString(element, "name");
    std::replace(name.begin(), name.end(), '\\', '/');
    // Sound files are opened directly, not through the resolver: keep them inside assets/ all the same.
    if (!IsSafeResourceName(name)) {
        TLog::Instance()->Write("Refused the file name \"%s\" of sound %s", name.c_str(), mId.c_str());
        mFile.clear();
    } else {
        mFile = "assets/" + name + ".ogg";
    }
    if (openNow) OpenStream();
}

void TAlSoundInfo::OpenStream()
{
    if (mStream != 0 || mFile.empty()) return;
    mStream = GetAlDevice()->OpenStream(mFile);
}

void TAlSoundInfo::CloseStream()
{
    // Without a device its streams are gone already.
    if (mStream != 0 && gAlDevice) gAlDevice->CloseStream(mStream);
    mStream = 0;
    mSource = 0;
}

uint32_t TAlSoundInfo::GetSource()
{
    // The audio thread deletes the source of a stream that has ended, and OpenAL hands the same name to
    // the next new source: a source that no longer belongs to our stream is not ours to touch.
    if (mSource == 0 || !gAlDevice || gAlDevice->GetSource(mStream) != mSource) return 0;
    return mSource;
}

void TAlSoundInfo::Play()
{
    if (mStream == 0) {
        TLog::Instance()->Debug("Cannot play sound %s", mId.c_str());
        return;
    }
    mPlaysLeft = mLoopCount;
    if (mDelay > 0.0f)
        mDelayTimer.Start(mDelay);
    else
        StartSource();
}

void TAlSoundInfo::StartSource()
{
    mSource = mStream != 0 ? GetAlDevice()->Play(mStream, mLoopCount == -1, mGain) : 0;
    if (mPlaysLeft > 0) --mPlaysLeft;
}

void TAlSoundInfo::Stop()
{
    if (uint32_t source = GetSource()) gAlDevice->Stop(source);
    mSource = 0;
}

void TAlSoundInfo::Pause(bool pause)
{
    if (uint32_t source = GetSource()) gAlDevice->Pause(source, pause);
}

void TAlSoundInfo::SetVolume(float factor)
{
    if (factor < 0.0f || factor > 1.0f) {
        TLog::Instance()->Debug("Wrong volume value(%f) on sound %s", factor, mId.c_str());
        factor = std::clamp(factor, 0.0f, 1.0f);
    }
    // Clamped where it is applied, as every volume and gain: OpenAL refuses a gain below 0, and the
    // streaming pass would ask again at every pass.
    mGain = std::clamp(mVolume * factor, 0.0f, 1.0f);
    uint32_t source = GetSource();
    if (source && gAlDevice->IsPlaying(source)) gAlDevice->SetGain(source, mGain);
}

void TAlSoundInfo::Update(float dt)
{
    if (mSource != 0) {
        uint32_t source = GetSource();
        bool running = source && (gAlDevice->IsPlaying(source) || gAlDevice->IsPaused(source));
        if (!running) {
            if (mPlaysLeft == 0) {
                mSource = 0;
                if (mListener) mListener->OnSoundFinished();
            } else {
                StartSource();
            }
        }
    }
    mDelayTimer.Update(dt);
}

bool TAlSoundInfo::IsPlaying()
{
    uint32_t source = GetSource();
    return source && gAlDevice->IsPlaying(source);
}

bool TAlSoundInfo::IsPaused()
{
    uint32_t source = GetSource();
    return source && gAlDevice->IsPaused(source);
}

void TAlSoundInfo::OnTimerFinish()
{
    StartSource();
}

SharedPtr<TAlSoundInfo> CreateSoundInfo(const TiXmlElement* element, bool openNow)
{
    SharedPtr<TAlSoundInfo> info(new TAlSoundInfo());
    info->Load(element, openNow);
    return info;
}
