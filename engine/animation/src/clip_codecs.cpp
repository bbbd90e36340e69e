// Reading and writing clips as content JSON.
#include "engine/animation/clip_player.h"

#include <array>

#include <fmt/format.h>

namespace engine {

namespace {

// [[t, a, b, c], ...] with t not going backwards.
bool readKeys(const Json& j, const std::string& what, std::vector<std::array<float, 4>>& out,
              FieldReader& r) {
    // Appends to out and compares with its last entry, so the caller has to pass an empty vector.
    // On failure the keys before the bad one are left in it.
    if (!j.is_array()) {
        r.error(what + " must be a list of [t, x, y, z], found " + j.dump());
        return false;
    }
    for (const Json& key : j) {
        bool ok = key.is_array() && key.size() == 4;
        // Testing ok in the loop condition keeps a non-array or a short key from being indexed.
        for (std::size_t i = 0; ok && i < 4; ++i)
            ok = key[i].is_number();
        if (!ok) {
            r.error(what + ": each key must be [t, x, y, z] numbers, found " + key.dump());
            return false;
        }
        std::array<float, 4> k{key[0].get<float>(), key[1].get<float>(), key[2].get<float>(),
                               key[3].get<float>()};
        // The search in around() relies on ascending times. Equal times pass and make a jump: with
        // two keys at 1 holding 0 and then 5, sampling at t = 1 gives the later one, 5.
        if (!out.empty() && k[0] < out.back()[0]) {
            r.error(what + ": key times go backwards at " + key.dump());
            return false;
        }
        out.push_back(k);
    }
    return true;
}

bool onlyKeys(const Json& j, std::initializer_list<const char*> allowed, const std::string& what,
              FieldReader& r) {
    // A misspelt optional key such as "positon" is reported here; otherwise it would silently
    // leave the track without movement. Callers check that j is an object first.
    for (const auto& [key, value] : j.items()) {
        bool known = false;
        for (const char* a : allowed)
            known = known || key == a;
        if (!known) {
            r.error(what + " has an unknown key \"" + key + "\"");
            return false;
        }
    }
    return true;
}

bool readTrack(ClipTrack& track, const Json& j, const std::string& clip, FieldReader& r) {
    if (!j.is_object()) {
        r.error("clip \"" + clip + "\": a track must be an object, found " + j.dump());
        return false;
    }
    // A missing path reads as an empty one, which ClipPlayer::target() resolves to the player's
    // own object.
    const Json path = j.value("path", Json(""));
    if (!path.is_string()) {
        r.error("clip \"" + clip + "\": a track's \"path\" must be a text, found " + path.dump());
        return false;
    }
    track.path = path.get<std::string>();
    const std::string what = "clip \"" + clip + "\" track \"" + track.path + "\"";
    if (!onlyKeys(j, {"path", "position", "rotation"}, what, r)) return false;
    std::vector<std::array<float, 4>> keys;
    if (j.contains("position")) {
        if (!readKeys(j["position"], what + " position", keys, r)) return false;
        for (const auto& k : keys)
            track.position.push_back({k[0], {k[1], k[2], k[3]}});
    }
    // The vector is reused. Without the clear, position keys would be copied into the rotation,
    // and a rotation starting at 0 would be refused as going backwards after later position times.
    keys.clear();
    if (j.contains("rotation")) {
        if (!readKeys(j["rotation"], what + " rotation", keys, r)) return false;
        for (const auto& k : keys) {
            Vec3 e{k[1], k[2], k[3]};
            // Both forms are kept: sampleRotation blends the quaternion, while write() gives back
            // the angles as they were read, with no conversion from a quaternion.
            track.rotation.push_back({k[0], e, Quat::euler(e)});
        }
    }
    return true;
}

}  // namespace

// Works in out and replaces v only at the end, so a bad track or event leaves the old clip whole.
// Length is read before loop and events because both are checked against it.
bool FieldCodec<AnimationClip>::read(AnimationClip& v, const Json& j, FieldReader& r) {
    if (!j.is_object() || !j.contains("name") || !j["name"].is_string()) {
        r.error("a clip needs a \"name\", found " + j.dump());
        return false;
    }
    AnimationClip out;
    out.name = j["name"].get<std::string>();
    const std::string what = "clip \"" + out.name + "\"";
    if (!onlyKeys(j, {"name", "length", "loop", "tracks", "events"}, what, r)) return false;
    if (!j.contains("length") || !j["length"].is_number() || j["length"].get<float>() < 0) {
        r.error(what + " needs a \"length\" in seconds (0 or more)");
        return false;
    }
    out.length = j["length"].get<float>();
    const Json loop = j.value("loop", Json(false));
    if (!loop.is_boolean()) {
        r.error(what + ": \"loop\" must be true or false, found " + loop.dump());
        return false;
    }
    out.loop = loop.get<bool>();
    // ClipPlayer::advance() divides the elapsed time by the length of a looping clip, so zero has
    // to be stopped here. A clip that does not loop may have length 0 and ends on the frame it
    // starts.
    if (out.loop && out.length <= 0) {
        r.error(what + ": a looping clip needs a length above 0");
        return false;
    }
    const Json tracks = j.value("tracks", Json::array());
    if (!tracks.is_array()) {
        r.error(what + ": \"tracks\" must be a list");
        return false;
    }
    for (const Json& t : tracks) {
        ClipTrack track;
        if (!readTrack(track, t, out.name, r)) return false;
        out.tracks.push_back(std::move(track));
    }
    const Json events = j.value("events", Json::array());
    if (!events.is_array()) {
        r.error(what + ": \"events\" must be a list");
        return false;
    }
    for (const Json& e : events) {
        if (!e.is_object() || !e.contains("time") || !e["time"].is_number() ||
            !e.contains("calls")) {
            r.error(what + ": an event is {\"time\": seconds, \"calls\": [...]}, found " +
                    e.dump());
            return false;
        }
        if (!onlyKeys(e, {"time", "calls"}, what + " event", r)) return false;
        ClipEvent event;
        event.time = e["time"].get<float>();
        // Both ends are included: in a 2 second clip an event at 2 passes and one at 2.1 does not.
        if (event.time < 0 || event.time > out.length) {
            r.error(fmt::format("{}: an event at {} s is outside the clip (0 to {} s)", what,
                                event.time, out.length));
            return false;
        }
        if (!FieldCodec<Event>::read(event.calls, e["calls"], r)) return false;
        out.events.push_back(std::move(event));
    }
    v = std::move(out);
    return true;
}

Json FieldCodec<AnimationClip>::write(const AnimationClip& v) {
    Json tracks = Json::array();
    for (const auto& t : v.tracks) {
        Json track{{"path", t.path}};
        // Empty key lists are left out, so a track read with "position": [] is written without
        // that key; both forms read back as the same track.
        if (!t.position.empty()) {
            Json keys = Json::array();
            for (const auto& k : t.position)
                keys.push_back({k.time, k.value.x, k.value.y, k.value.z});
            track["position"] = keys;
        }
        if (!t.rotation.empty()) {
            Json keys = Json::array();
            for (const auto& k : t.rotation)
                keys.push_back({k.time, k.eulerDegrees.x, k.eulerDegrees.y, k.eulerDegrees.z});
            track["rotation"] = keys;
        }
        tracks.push_back(std::move(track));
    }
    Json events = Json::array();
    for (const auto& e : v.events)
        events.push_back({{"time", e.time}, {"calls", FieldCodec<Event>::write(e.calls)}});
    return {{"name", v.name},
            {"length", v.length},
            {"loop", v.loop},
            {"tracks", tracks},
            {"events", events}};
}

}  // namespace engine
