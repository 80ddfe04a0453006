-- Verified scores: one row per game (a seed and its digest), with the replay that proved it.
CREATE TABLE scores (
    seq          bigserial PRIMARY KEY,       -- the order of arrival: ties place the earlier first
    id           text NOT NULL UNIQUE,        -- lowercase hex SHA-256 of the replay's bytes
    seed         bigint NOT NULL,
    digest       bigint NOT NULL,
    stage        integer NOT NULL CHECK (stage BETWEEN 1 AND 9),
    score        integer NOT NULL CHECK (score >= 0),
    nickname     text NOT NULL,
    replay       bytea NOT NULL,
    submitted_at timestamptz NOT NULL DEFAULT now(),
    UNIQUE (seed, digest)                     -- the same game counts once, whatever else differs
);
CREATE INDEX scores_by_place ON scores (stage, score DESC, seq);
