-- The game's events in ClickHouse. Run on every server of the cluster
-- "lexigrove" (one shard, or several): each server keeps its own share of
-- the lines and their typed rows; the two Distributed tables are where the
-- collector inserts and where the report reads, whatever the number of shards.

CREATE DATABASE IF NOT EXISTS lexigrove;

-- Every line the game sent, as it was sent (one JSON object a row).
CREATE TABLE IF NOT EXISTS lexigrove.events_raw_local (
  line String,
  received DateTime DEFAULT now()
) ENGINE = MergeTree
PARTITION BY toYYYYMM(received)
ORDER BY received;

-- The lines' fields in typed columns. One event is one (instance_id,
-- event_number): a batch that reached the server twice (its answer was lost,
-- so the game sent it again) collapses to one row when parts merge, and the
-- report's queries read the table FINAL so that duplicates never count.
CREATE TABLE IF NOT EXISTS lexigrove.events_local (
  time DateTime,
  source String,
  name String,
  instance_id String,
  app_version String,
  platform String,
  session UInt64,
  event_number UInt64,
  puzzle_type String,
  puzzle_number UInt64,
  parameters String
) ENGINE = ReplacingMergeTree
PARTITION BY toYYYYMM(time)
ORDER BY (instance_id, event_number);

CREATE MATERIALIZED VIEW IF NOT EXISTS lexigrove.events_extract TO lexigrove.events_local AS
SELECT
  toDateTime(visitParamExtractUInt(line, 'time')) AS time,
  visitParamExtractString(line, 'source') AS source,
  visitParamExtractString(line, 'name') AS name,
  visitParamExtractString(line, 'instanceId') AS instance_id,
  visitParamExtractString(line, 'appVersion') AS app_version,
  visitParamExtractString(line, 'platform') AS platform,
  visitParamExtractUInt(line, 'session') AS session,
  visitParamExtractUInt(line, 'eventNumber') AS event_number,
  visitParamExtractString(visitParamExtractRaw(line, 'puzzle'), 'type') AS puzzle_type,
  visitParamExtractUInt(visitParamExtractRaw(line, 'puzzle'), 'number') AS puzzle_number,
  visitParamExtractRaw(line, 'parameters') AS parameters
FROM lexigrove.events_raw_local;

-- The collector's address inserts here: all lines of one instance go to one
-- shard, so an instance's duplicates meet and collapse there.
CREATE TABLE IF NOT EXISTS lexigrove.events_raw AS lexigrove.events_raw_local
ENGINE = Distributed(lexigrove, lexigrove, events_raw_local, cityHash64(visitParamExtractString(line, 'instanceId')));

-- The report reads here.
CREATE TABLE IF NOT EXISTS lexigrove.events AS lexigrove.events_local
ENGINE = Distributed(lexigrove, lexigrove, events_local);
