/*
 * Ties the life of the temporary PWAD to that of the engine process. Starting writes the file
 * first, since its path goes into the arguments, and then spawns the engine. Whichever call finds
 * the engine gone also removes the file; repeating such a call is harmless, as removal does
 * nothing once the path is empty.
 */
#include "play/playing.h"

#include "fileio/checked_file.h"
#include "fileio/temporary_files.h"
#include "play/engine.h"

namespace play {

Result<std::vector<std::string>>
environment_engine(const EngineSearch& search, std::string_view kept, Compatibility compatibility)
{
    return find_engine(search.kesto_engine.c_str(), search_folders(search.path), kept,
                       compatibility);
}

Status Playing::start(const PlayRequest& request)
{
    if (request.engine.empty()) return Status::failure("no engine to start");
    if (Status written = pwad_.create(request.pwad, fileio::temporary_folder(tmpdir_)); !written)
        return written;
    args_ = play_arguments(request.engine, request.iwad, pwad_.path(), request.marker,
                           request.skill, request.compatibility);
    // There is a front word because an empty engine was refused above.
    name_ = fileio::file_name_of(args_.front());
    Result<Engine> started = Engine::start(args_);
    if (!started) {
        // No engine will read the file, so it goes now rather than with this object.
        pwad_.remove();
        return started.status();
    }
    engine_.emplace(std::move(*started));
    return {};
}

bool Playing::ended()
{
    if (engine_ && !engine_->ended()) return false;
    pwad_.remove(); // no longer wanted once the engine is gone
    return true;
}

bool Playing::ended_within(int ms)
{
    if (engine_ && !engine_->ended_within(ms)) return false;
    pwad_.remove();
    return true;
}

void Playing::wait()
{
    if (engine_) engine_->wait();
    pwad_.remove();
}

std::string Playing::outcome() const
{
    return engine_ ? engine_->outcome() : "";
}

} // namespace play
