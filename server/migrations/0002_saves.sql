-- Cloud copies of records: a copy is found by the SHA-256 of its normalised recovery code
-- (the code itself is never stored) and keeps its last versions.
CREATE TABLE saves (
    id         bigserial PRIMARY KEY,
    code_hash  bytea NOT NULL UNIQUE CHECK (length(code_hash) = 32),
    created_at timestamptz NOT NULL DEFAULT now()
);
CREATE TABLE save_versions (
    save_id        bigint NOT NULL REFERENCES saves (id) ON DELETE CASCADE,
    version        integer NOT NULL CHECK (version >= 1),
    client_version bigint NOT NULL CHECK (client_version >= 0),
    game_version   text NOT NULL,
    entries        text NOT NULL,             -- the copy's entries as JSON, as validated
    stored_at      timestamptz NOT NULL DEFAULT now(),
    PRIMARY KEY (save_id, version)
);
-- A score sent with a recovery code goes when its copy goes.
ALTER TABLE scores ADD COLUMN save_id bigint REFERENCES saves (id) ON DELETE CASCADE;
CREATE INDEX scores_by_save ON scores (save_id) WHERE save_id IS NOT NULL;
